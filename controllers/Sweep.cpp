#include "controllers/Sweep.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace controllers {
namespace {

std::string RangeMessage(const toolkit::NumericEditModel& field, const char* unit) {
    return "Enter a value from " + foundation::FormatPlain(field.MinValue()) + " to " +
           foundation::FormatPlain(field.MaxValue()) + " " + unit + ".";
}

} // namespace

Sweep::Sweep(Goniometer& goniometer, Detector& detector, FrameImage& frame, lab::Laboratory& lab,
             toolkit::Services& services)
    : sweepTimer(10, services.Clock), goniometer_(goniometer), detector_(detector), frame_(frame), lab_(lab),
      services_(services) {
    goButton.OnClick([this] { toolkit::RunHandler(services_.Messages, [this] { ToggleSweep(); }); });
    sweepTimer.OnTimer([this] { SweepStep(); });
    const std::pair<toolkit::NumericEditModel*, const char*> ranged[] = {
        {&twoThetaField, "degrees"}, {&omegaField, "degrees"}, {&phiField, "degrees"},
        {&detectorField, "mm"},      {&intervalField, "ms"},   {&frameCountField, "frames"},
        {&stepField, "degrees"}};
    for (const auto& [field, unit] : ranged)
        field->OnInvalidEntry([this, field, message = RangeMessage(*field, unit)] {
            services_.Messages.Show(toolkit::MessageKind::Warning, "Invalid Input!", message);
            field->RequestFocus();
        });
}

void Sweep::SelectScan(bool omega) {
    omegaScan.SetChecked(omega);
    phiScan.SetChecked(!omega);
}

void Sweep::ToggleSweep() {
    if (Sweeping())
        StopSweep();
    else
        Start(ShownPlan()); // every field is read before anything moves, so a refused start moves nothing
}

SweepPlan Sweep::ShownPlan() const {
    return {omegaScan.Checked() ? Circle::Omega : Circle::Phi,
            twoThetaField.Value(),
            omegaField.Value(),
            phiField.Value(),
            detectorField.Value(),
            foundation::RoundToInt(frameCountField.Value()),
            stepField.Value(),
            foundation::RoundToInt(intervalField.Value())};
}

void Sweep::StopSweep() {
    sweepTimer.SetEnabled(false);
    goButton.SetCaption("GO!");
    omegaScan.SetEnabled(true);
    phiScan.SetEnabled(true);
}

void Sweep::HoldWhile(std::function<bool()> busy, std::string reason) {
    busy_ = std::move(busy);
    busyReason_ = std::move(reason);
}

bool Sweep::Start(const SweepPlan& plan) {
    if (busy_ && busy_()) {
        services_.Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle, busyReason_);
        return false;
    }
    if (Sweeping()) StopSweep();
    SelectScan(plan.circle == Circle::Omega);
    // A field that already shows its value keeps its text as typed.
    const auto show = [](toolkit::NumericEditModel& field, double value) {
        double shown = 0;
        if (!foundation::ParseNumber(field.Text(), shown) || shown != field.Shown(value))
            field.SetValue(value);
    };
    show(twoThetaField, plan.twoTheta);
    show(omegaField, plan.omega);
    show(phiField, plan.phi);
    show(detectorField, plan.detectorDistance);
    show(frameCountField, plan.frames);
    show(stepField, plan.step);
    show(intervalField, plan.intervalMs);
    // The sweep runs the plan as the dialog shows it.
    const SweepPlan shown = ShownPlan();
    const double distance = shown.detectorDistance, twoTheta = shown.twoTheta;
    const double omega = shown.omega, phi = shown.phi;

    circle_ = shown.circle;
    // A whole turn more or less is the same position; keeping the step below
    // one turn keeps the angles finite whatever was typed.
    step_ = std::fmod(shown.step, 360.0);
    frameCount_ = shown.frames;
    // The whole pose is set first and diffracts once: the arm keeps the typed tenths,
    // ω and φ start on the whole degree their sliders show.
    detector_.ShowDetectorDistance(distance);
    goniometer_.ShowCircle(Circle::TwoTheta, twoTheta);
    goniometer_.ShowCircle(Circle::Omega,
                           foundation::RoundToInt(crystmath::WrapDegrees(static_cast<float>(omega))));
    goniometer_.ShowCircle(Circle::Phi,
                           foundation::RoundToInt(crystmath::WrapDegrees(static_cast<float>(phi))));

    frame_.ClearFrame();
    lab_.Pass();
    services_.Events.ProcessPendingEvents();

    // An interval of 0 ms or less steps once per event-loop turn.
    sweepTimer.SetInterval(std::max(shown.intervalMs, 0));
    sweepTimer.SetEnabled(true);
    frameIndex_ = 0;
    omegaScan.SetEnabled(false);
    phiScan.SetEnabled(false);
    goButton.SetCaption("STOP!");
    lab_.Engine().ResetReflectionColors();
    return true;
}

void Sweep::SweepStep() {
    Goniometer::CircleControls& controls = goniometer_.Controls(circle_);
    const double angle = goniometer_.Angle(circle_) + step_;
    ++frameIndex_;
    if (frameIndex_ > frameCount_) {
        // The circle comes to rest on the slider's nearest whole degree.
        controls.slider.SetPosition(foundation::RoundToInt(angle));
        controls.slider.Refresh(true);
        controls.readout.Refresh(true);
        StopSweep();
        return;
    }
    // The read-out shows the angle with the next frame drawn: painting it at once
    // would draw the whole main window, its views included, for every step.
    goniometer_.SetCircle(circle_, angle);
    lab_.Pass();
}

} // namespace controllers
