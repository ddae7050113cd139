/*
 * Turns mouse drags into view changes. A press stores the position in the shared state, and each
 * handled move works on the difference from it and stores the new one, so a press must come first.
 */
#include "scene/Navigation.h"

#include <algorithm>

namespace scene {
namespace {
constexpr float NearestCamera = 15.0f; // scene units from the world origin
constexpr float FarthestCamera = 1950.0f;
constexpr float CameraUnitsPerPixel = 2.0f;
} // namespace

Navigation::Navigation(core::TSimulationState& state, Instrument& instrument)
    : state_(state), in_(instrument) {}

void Navigation::GLSceneViewer1MouseDown(int x, int y) {
    state_.MouseX = x;
    state_.MouseY = y;
}

void Navigation::GLSceneViewer1MouseMove(bool leftHeld, bool rightHeld, int x, int y) {
    if (leftHeld) {
        const double dx = x - state_.MouseX, dy = y - state_.MouseY;
        const double s = state_.MouseSensitivity;
        in_.DummyCube1->RotateAboutWorldAxes(static_cast<float>(dy * s / 10), static_cast<float>(dx * s / 10),
                                             0);
        // The centring camera turns with the instrument; its picture-up must follow.
        in_.GLCamera2->SetUp(in_.DummyCube1->Up());
        state_.MouseX = x;
        state_.MouseY = y;
    }
    if (rightHeld) {
        // With both buttons held, the left branch has already stored y, so dy is 0 here. Otherwise
        // 100 pixels down moves the camera from z 1000 to 1200.
        const int dy = y - state_.MouseY;
        const float z = in_.GLCamera1->Position().z + CameraUnitsPerPixel * static_cast<float>(dy);
        in_.GLCamera1->SetPositionZ(std::clamp(z, NearestCamera, FarthestCamera));
        state_.MouseX = x;
        state_.MouseY = y;
    }
}

} // namespace scene
