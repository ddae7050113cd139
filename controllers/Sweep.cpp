#include "controllers/Sweep.h"

#include <algorithm>
#include <cmath>

namespace controllers {
Sweep::Sweep(Goniometer& goniometer, Detector& detector, FrameImage& frame, engine::DiffractionEngine& engine,
             toolkit::Services& services)
    : sweepTimer(10, services.Clock), goniometer_(goniometer), detector_(detector), frame_(frame),
      engine_(engine), services_(services) {
    goButton.OnClick([this] { toolkit::RunHandler(services_.Messages, [this] { ToggleSweep(); }); });
    sweepTimer.OnTimer([this] { SweepStep(); });
}

void Sweep::SelectScan(bool omega) {
    omegaScan.SetChecked(omega);
    phiScan.SetChecked(!omega);
}

void Sweep::ToggleSweep() {
    if (Sweeping())
        StopSweep();
    else
        StartSweep();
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

void Sweep::StartSweep() {
    if (busy_ && busy_()) {
        services_.Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle, busyReason_);
        return;
    }
    circle_ = omegaScan.Checked() ? Circle::Omega : Circle::Phi;
    // A whole turn more or less is the same position; keeping the step below
    // one turn keeps the angles finite whatever was typed.
    step_ = std::fmod(stepField.Value(), 360.0);
    frameCount_ = toolkit::RoundToInt(frameCountField.Value());
    detector_.SetDetectorDistance(detectorField.Value());

    // The arm keeps the typed tenths; the slider can only show the whole degree.
    const double twoTheta = twoThetaField.Value();
    goniometer_.Slider(Circle::TwoTheta).SetPosition(toolkit::RoundToInt(twoTheta));
    goniometer_.SetCircle(Circle::TwoTheta, twoTheta);
    goniometer_.Controls(Circle::TwoTheta).readout.Refresh(true);

    // Omega and phi start on whole degrees, through their sliders.
    const struct {
        Circle circle;
        const toolkit::NumericEditModel& field;
    } starts[] = {{Circle::Omega, omegaField}, {Circle::Phi, phiField}};
    for (const auto& [circle, field] : starts) {
        goniometer_.SetCircle(circle, field.Value());
        goniometer_.Controls(circle).readout.Refresh(true);
        goniometer_.SnapSliderToCircle(circle);
    }

    frame_.ClearFrame();
    engine_.UpdateReflections();
    services_.Events.ProcessPendingEvents();

    // An interval of 0 ms or less steps once per event-loop turn.
    sweepTimer.SetInterval(std::max(toolkit::RoundToInt(intervalField.Value()), 0));
    sweepTimer.SetEnabled(true);
    frameIndex_ = 0;
    omegaScan.SetEnabled(false);
    phiScan.SetEnabled(false);
    goButton.SetCaption("STOP!");
    engine_.ResetReflectionColors();
}

void Sweep::SweepStep() {
    Goniometer::CircleControls& controls = goniometer_.Controls(circle_);
    const double angle = goniometer_.Angle(circle_) + step_;
    ++frameIndex_;
    if (frameIndex_ > frameCount_) {
        // The circle comes to rest on the slider's nearest whole degree.
        controls.slider.SetPosition(toolkit::RoundToInt(angle));
        controls.slider.Refresh(true);
        controls.readout.Refresh(true);
        StopSweep();
        return;
    }
    // The read-out shows the angle with the next frame drawn: painting it at once
    // would draw the whole main window, its views included, for every step.
    goniometer_.SetCircle(circle_, angle);
    engine_.UpdateReflections();
}

} // namespace controllers
