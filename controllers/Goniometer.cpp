/*
 * Keeps the rows of sliders and read-outs in step with the circle angles in the model. Slider
 * moves, read-out drags, zeroing and spin steps all go through the slider, whose handler has the
 * laboratory turn the circle; the model's change signal then sets the rows from the new angle.
 * SetCircle writes to the model and TurnCircle calls the laboratory, both without going through
 * the slider.
 */
#include "controllers/Goniometer.h"

#include "toolkit/NumericEditModel.h"

#include <cmath>

namespace controllers {
namespace {
constexpr float ArmLimit = 170; // degrees either way of the beam the 2θ arm can be dragged
} // namespace

Goniometer::Goniometer(experiment::ExperimentModel& model, lab::Laboratory& lab,
                       const toolkit::ClockService& clock)
    : spinTimer(4, clock), model_(model), lab_(lab) {
    const struct {
        Circle circle;
        const char* sliderHint;
        const char* readoutHint;
    } rows[] = {{Circle::TwoTheta, "Change detector angle", "Use mouse-drag to change detector angle"},
                {Circle::Omega, "Change omega angle", "Use mouse-drag to change omega angle"},
                {Circle::Phi, "Change phi angle", "Use mouse-drag to change phi angle"}};
    for (const auto& row : rows) {
        CircleControls& c = Controls(row.circle);
        c.slider.SetHint(row.sliderHint);
        c.readout.SetHint(row.readoutHint);
        // The circle is captured by value because `row` is gone when the handler runs.
        c.slider.OnChange([this, circle = row.circle] { OnSliderMoved(circle); });
        c.zero.OnClick([this, circle = row.circle] { ZeroCircle(circle); });
    }
    spinTimer.OnTimer([this] { SpinStep(); });
    model_.Changed().Connect([this](unsigned parts) {
        if (parts & experiment::changed::Circles) ShowAngles();
    });
    // A sweep's frames leave the rows to the next paint, which would otherwise draw the
    // whole window for every frame; its end paints them at once.
    lab_.Updated().Connect([this] {
        // True only at the first update after a sweep has ended: sweepShown_ still holds the state
        // of the update before.
        if (sweepShown_ && !lab_.Sweeping())
            for (CircleControls& c : circles_) {
                c.slider.Refresh(true);
                c.readout.Refresh(true);
            }
        sweepShown_ = lab_.Sweeping();
    });
}

void Goniometer::ShowAngles() {
    for (const Circle circle : {Circle::TwoTheta, Circle::Omega, Circle::Phi}) {
        CircleControls& c = Controls(circle);
        const double degrees = model_.Angle(circle);
        c.readout.SetText(toolkit::FormatReadout(degrees));
        // The slider takes whole degrees, so an angle of 12.6 is shown at 13.
        c.slider.ShowPosition(foundation::RoundToInt(degrees));
    }
}

float Goniometer::WrappedAngle(Circle circle) const {
    return crystmath::WrapDegrees(static_cast<float>(model_.Angle(circle)));
}

void Goniometer::SetCircle(Circle circle, double degrees) {
    model_.SetAngle(circle, degrees);
}

void Goniometer::OnSliderMoved(Circle circle) {
    lab_.TurnCircle(circle, Slider(circle).Position());
}

void Goniometer::TurnCircle(Circle circle, double degrees) {
    lab_.TurnCircle(circle, degrees);
}

void Goniometer::ZeroCircle(Circle circle) {
    // The slider's handler turns the circle and runs the pass.
    Slider(circle).SetPosition(0);
}

void Goniometer::PressReadout(Circle circle, int x, int) {
    dragX_ = x;
    // The arrow keys carry on from the read-out through its row's slider.
    Slider(circle).RequestFocus();
}

void Goniometer::DragReadout(Circle circle, bool leftHeld, int x, int) {
    if (!leftHeld) return;
    // One pixel counts as one degree, added to the circle's present angle; dragX_ moves along with
    // each step, so only the new movement is added.
    float a = WrappedAngle(circle) + static_cast<float>(x - dragX_);
    if (circle == Circle::TwoTheta) {
        if (a > ArmLimit) a = ArmLimit;
        if (a < -ArmLimit) a = -ArmLimit;
    } else {
        // Carries the drag on past the end: 178 + 5 = 183 becomes −177. One correction is enough
        // for a step of up to 360 pixels.
        if (a > 180) a -= 360;
        if (a < -180) a += 360;
    }
    CircleControls& c = Controls(circle);
    c.slider.SetPosition(static_cast<int>(std::nearbyint(a)));
    c.slider.Refresh(true);
    c.readout.Refresh(true);
    dragX_ = x;
}

// Any spin button stops a running spin, even one for another circle or sense; the spin stored here
// then waits unused until the next press replaces it.
void Goniometer::ToggleSpin(Circle circle, Direction direction) {
    spin_ = Spin{circle, direction};
    spinTimer.SetEnabled(!spinTimer.Enabled());
}

void Goniometer::SpinStep() {
    if (!spin_ || spin_->circle == Circle::TwoTheta) return;
    toolkit::SliderModel& slider = Slider(spin_->circle);
    const int p = slider.Position();
    // 180 and −180 are the same setting, so the step past either end skips its twin: up goes 179,
    // 180, −179 and down goes −179, −180, 179.
    const int next =
        spin_->direction == Direction::Up ? (p >= 180 ? -179 : p + 1) : (p <= -180 ? 179 : p - 1);
    slider.SetPosition(next);
}

} // namespace controllers
