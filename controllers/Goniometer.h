#pragma once

#include "experiment/ExperimentModel.h"
#include "lab/Laboratory.h"
#include "toolkit/ControlModels.h"
#include "toolkit/DragTool.h"
#include "toolkit/LimitedControls.h"

#include <array>
#include <optional>

namespace controllers {

using experiment::Circle;
enum class Direction { Up, Down };

// The 2θ, ω and φ circles: each angle, its slider, read-out and "Zero" button,
// dragging the read-outs, and the spin animation of ω and φ.
class Goniometer {
public:
    // `clock` paces the spin animation.
    Goniometer(experiment::ExperimentModel& model, lab::Laboratory& lab, const toolkit::ClockService& clock);
    Goniometer(const Goniometer&) = delete;
    Goniometer& operator=(const Goniometer&) = delete;

    // The controls of one circle's row.
    struct CircleControls {
        toolkit::SliderModel slider = toolkit::SliderFor(experiment::sliders::Circle, 0, 36);
        toolkit::TextModel readout{"0.0"};
        toolkit::ButtonModel zero{"Zero"};
    };
    CircleControls& Controls(Circle circle) { return circles_[Index(circle)]; }
    toolkit::SliderModel& Slider(Circle circle) { return Controls(circle).slider; }
    // Drives the spin animation: one degree a tick.
    toolkit::TimerModel spinTimer;

    // Degrees, as last set; not wrapped.
    double Angle(Circle circle) const { return model_.Angle(circle); }
    // Turns the circle to `degrees`, as part of a larger action: runs no handler and no pass.
    void SetCircle(Circle circle, double degrees);
    // Turns the circle to `degrees` and runs a pass.
    void TurnCircle(Circle circle, double degrees);
    // Sets the slider at 0, which turns the circle and runs a pass.
    void ZeroCircle(Circle circle);
    // A press on a read-out (any button) starts a drag and hands the arrow keys to the row's slider.
    void PressReadout(Circle circle, int x, int y);
    // The mouse moved over a read-out; only a move with the left button held turns the circle.
    void DragReadout(Circle circle, bool leftHeld, int x, int y);
    // Drags on the circle's read-out.
    toolkit::DragTool& ReadoutTool(Circle circle) { return readoutTools_[Index(circle)]; }
    // A spin button: starts the spin of the circle in that sense, or stops the spin that runs.
    void ToggleSpin(Circle circle, Direction direction);
    // One tick of the spin: the spinning circle's slider one degree on, past ±180 round to the other end.
    void SpinStep();

private:
    static std::size_t Index(Circle circle) { return static_cast<std::size_t>(circle); }
    // The circle's angle wrapped into −180 … 180, in single precision, as the drawn circle turns.
    float WrappedAngle(Circle circle) const;
    // A slider moved: the circle follows it, then the pass.
    void OnSliderMoved(Circle circle);
    // Each row shows its circle's angle: the read-out as set, the slider at the nearest whole degree.
    void ShowAngles();

    experiment::ExperimentModel& model_;
    lab::Laboratory& lab_;
    class ReadoutDrag final : public toolkit::DragTool {
    public:
        ReadoutDrag(Goniometer& goniometer, Circle circle) : goniometer_(goniometer), circle_(circle) {}
        void Press(int x, int y) override { goniometer_.PressReadout(circle_, x, y); }
        void Drag(toolkit::HeldButtons held, int x, int y) override {
            goniometer_.DragReadout(circle_, held.left, x, y);
        }

    private:
        Goniometer& goniometer_;
        Circle circle_;
    };

    std::array<CircleControls, 3> circles_;
    std::array<ReadoutDrag, 3> readoutTools_{ReadoutDrag{*this, Circle::TwoTheta},
                                             ReadoutDrag{*this, Circle::Omega},
                                             ReadoutDrag{*this, Circle::Phi}};
    struct Spin {
        Circle circle;
        Direction direction;
    };
    std::optional<Spin> spin_;
    int dragX_ = 0;           // view pixels of the last press or drag step
    bool sweepShown_ = false; // the rows show a running sweep
};

} // namespace controllers
