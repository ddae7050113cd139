#pragma once

#include "controllers/DragTool.h"
#include "scene/Instrument.h"

namespace controllers {

// Mouse navigation of the main view: left-drag turns the instrument about the
// world axes, right-drag moves the main camera along z.
class Navigation : public DragTool {
public:
    explicit Navigation(scene::Instrument& instrument);

    // Degrees of view rotation per 10 pixels of drag.
    double Sensitivity() const { return sensitivity_; }
    void SetSensitivity(double degreesPer10Pixels) { sensitivity_ = degreesPer10Pixels; }

    void Press(int x, int y) override;
    void Drag(HeldButtons held, int x, int y) override;

private:
    scene::Instrument& in_;
    double sensitivity_ = 4.0;
    int mouseX_ = 0, mouseY_ = 0; // view pixels of the last press or drag step
};

} // namespace controllers
