#pragma once

#include "scene/Instrument.h"
#include "toolkit/DragTool.h"

namespace controllers {

// Navigation of the main view: left-drag (or the arrow keys) turns the
// instrument about the world axes; right-drag (or the wheel) moves the main
// camera along z; a reset returns both to the start.
class Navigation : public toolkit::DragTool {
public:
    explicit Navigation(scene::Instrument& instrument);

    // Degrees of view rotation per 10 pixels of drag.
    double Sensitivity() const { return sensitivity_; }
    void SetSensitivity(double degreesPer10Pixels) { sensitivity_ = degreesPer10Pixels; }

    void Press(int x, int y) override;
    void Drag(toolkit::HeldButtons held, int x, int y) override;

    // Turns the instrument as a left-drag of (dx, dy) pixels does.
    void TurnBy(int dx, int dy);
    // Moves the camera as a right-drag does: one wheel notch counts as a drag of
    // WheelNotchPixels, turning the wheel away from the user brings the camera closer.
    void Wheel(double notches);
    static constexpr int WheelNotchPixels = 20;
    // The instrument unrotated and the camera at its start distance.
    void ResetView();

private:
    void MoveCameraBy(float pixels);

    scene::Instrument& in_;
    double sensitivity_ = 4.0;
    int mouseX_ = 0, mouseY_ = 0; // view pixels of the last press or drag step
};

} // namespace controllers
