#include "controllers/Navigation.h"

#include <algorithm>

namespace controllers {
namespace {
constexpr float NearestCamera = 15.0f; // scene units from the world origin
constexpr float FarthestCamera = 1950.0f;
constexpr float CameraUnitsPerPixel = 2.0f;
} // namespace

Navigation::Navigation(scene::Instrument& instrument) : in_(instrument) {}

void Navigation::Press(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
}

void Navigation::Drag(HeldButtons held, int x, int y) {
    if (held.left) {
        const double dx = x - mouseX_, dy = y - mouseY_;
        const double s = sensitivity_;
        in_.instrumentRoot->RotateAboutWorldAxes(static_cast<float>(dy * s / 10),
                                                 static_cast<float>(dx * s / 10), 0);
        // The centring camera turns with the instrument; its picture-up must follow.
        in_.centringCamera->SetUp(in_.instrumentRoot->Up());
        Press(x, y);
    }
    if (held.right) {
        const int dy = y - mouseY_;
        const float z = in_.mainCamera->Position().z + CameraUnitsPerPixel * static_cast<float>(dy);
        in_.mainCamera->SetPositionZ(std::clamp(z, NearestCamera, FarthestCamera));
        Press(x, y);
    }
}

} // namespace controllers
