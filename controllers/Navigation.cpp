/*
 * Turns mouse movement into rotation of the instrument and travel of the main camera. Each drag
 * step is measured from the last stored mouse position, which Press then moves on, so a drag must
 * begin with a Press.
 */
#include "controllers/Navigation.h"

#include <algorithm>

namespace controllers {
namespace {
constexpr float NearestCamera = 15.0f; // scene units from the world origin
constexpr float FarthestCamera = 1950.0f;
constexpr float CameraUnitsPerPixel = 2.0f;
constexpr float StartCamera = 1000.0f;
} // namespace

Navigation::Navigation(scene::Instrument& instrument) : in_(instrument) {}

void Navigation::Press(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
}

void Navigation::Drag(toolkit::HeldButtons held, int x, int y) {
    if (held.left) {
        TurnBy(x - mouseX_, y - mouseY_);
        Press(x, y);
    }
    if (held.right) {
        MoveCameraBy(static_cast<float>(y - mouseY_));
        Press(x, y);
    }
}

void Navigation::TurnBy(int dx, int dy) {
    const double s = sensitivity_;
    // Vertical movement turns about x and horizontal about y. At a sensitivity of 4, 10 pixels
    // give 4 degrees.
    in_.instrumentRoot->RotateAboutWorldAxes(static_cast<float>(dy * s / 10), static_cast<float>(dx * s / 10),
                                             0);
    // The centring camera turns with the instrument; its picture-up must follow.
    in_.centringCamera->SetUp(in_.instrumentRoot->Up());
}

void Navigation::MoveCameraBy(float pixels) {
    // 10 pixels move the camera 20 units; the clamp stops it at either limit.
    const float z = in_.mainCamera->Position().z + CameraUnitsPerPixel * pixels;
    in_.mainCamera->SetPositionZ(std::clamp(z, NearestCamera, FarthestCamera));
}

void Navigation::Wheel(double notches) {
    // One positive notch is −20 pixels, so z falls by 40.
    MoveCameraBy(static_cast<float>(-notches * WheelNotchPixels));
}

void Navigation::ResetView() {
    in_.instrumentRoot->SetDirection({0, 0, 1});
    in_.instrumentRoot->SetUp({0, 1, 0});
    in_.centringCamera->SetUp(in_.instrumentRoot->Up());
    in_.mainCamera->SetPositionZ(StartCamera);
}

} // namespace controllers
