/*
 * Runs a single sweep of omega or phi, one frame per tick of Timer2. StartSweep copies the
 * dialog's fields to the shared state, brings the instrument to the start position, makes a first
 * pass and enables the timer. Timer2Timer then advances the chosen circle until the frame count is
 * used up, and StopSweep gives the dialog back. Whether a sweep is running is read from the timer
 * itself, so there is no second flag to keep in step.
 */
#include "controls/Strategy.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace controls {
namespace {
// Nearest integer, halves to even; values beyond the int range (or NaN) are
// brought to its nearer end rather than left undefined.
int RoundToInt(double v) {
    // NaN fails both comparisons in clamp and would reach the cast, which is undefined for it, so
    // it becomes 0 here.
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // The clamp must come before the cast. In the default rounding mode 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(std::clamp(v, lo, hi)));
}
} // namespace

TStrategy::TStrategy(core::TSimulationState& state, scene::Instrument& instrument,
                     core::MainControls& controls, core::DiffractionEngine& engine, core::FrameImage& frame,
                     platform::Services& services)
    : state_(state), in_(instrument), controls_(controls), engine_(engine), frame_(frame),
      services_(services) {
    ScanButton.OnClick([this] { platform::RunHandler(services_.Messages, [this] { ScanButtonClick(); }); });
    controls_.Timer2.OnTimer([this] { Timer2Timer(); });
}

void TStrategy::SelectScan(bool omega) {
    cb_Omega.SetChecked(omega);
    cb_Phi.SetChecked(!omega);
}

bool TStrategy::Sweeping() const {
    return controls_.Timer2.Enabled();
}

void TStrategy::ScanButtonClick() {
    if (Sweeping())
        StopSweep();
    else
        StartSweep();
}

void TStrategy::StopSweep() {
    controls_.Timer2.SetEnabled(false);
    ScanButton.SetCaption("GO!");
    cb_Omega.SetEnabled(true);
    cb_Phi.SetEnabled(true);
}

void TStrategy::StartSweep() {
    // Timer2Timer reads only these copies of axis, step and count, so editing the fields during a
    // sweep has no effect until the next start.
    state_.SweepOmega = cb_Omega.Checked();
    state_.SweepStep = E_StepSize.Value();
    state_.SweepFrameCount = RoundToInt(E_NumFrames.Value());

    const double distance = E_Detector.Value();
    state_.DetectorDistance = distance;
    // The slider runs against the distance in tenths: 6 gives 200 - 60 = 140, and a larger
    // distance gives a lower position.
    controls_.TBDetector.SetPosition(200 - RoundToInt(distance * 10));

    // The arm keeps the typed tenths; the slider can only show the whole degree.
    const double twoTheta = E_2T.Value();
    // The slider is moved first so that the exact angle is written last: 12.3 puts the slider on
    // 12, then state and arm get 12.3. In the other order, a change handler of the slider could
    // replace the typed value.
    controls_.TB_2Theta.SetPosition(RoundToInt(twoTheta));
    state_.TwoThetaAngle = twoTheta;
    in_.TwoTheta->SetTurnAngle(static_cast<float>(twoTheta));
    controls_.P_2Theta.SetText(platform::FormatReadout(twoTheta));
    controls_.P_2Theta.Refresh(true);

    // Omega and phi start on whole degrees, through their sliders.
    const auto startCircle = [](double value, double& angle, scene::SceneNode& node,
                                platform::TextModel& readout, platform::SlideBarModel& slider) {
        angle = value;
        node.SetTurnAngle(static_cast<float>(value));
        readout.SetText(platform::FormatReadout(value));
        readout.Refresh(true);
        slider.SetPosition(RoundToInt(node.TurnAngle()));
    };
    startCircle(E_Omega.Value(), state_.OmegaAngle, *in_.Omega, controls_.P_Omega, controls_.TB_Omega);
    startCircle(E_Phi.Value(), state_.PhiAngle, *in_.Phi, controls_.P_Phi, controls_.TB_Phi);

    frame_.ClearFrame();
    engine_.UpdateReflections();
    services_.Events.ProcessPendingEvents();

    // An interval of 0 ms or less steps once per event-loop turn.
    controls_.Timer2.SetInterval(std::max(RoundToInt(E_Interval.Value()), 0));
    controls_.Timer2.SetEnabled(true);
    state_.SweepFrameIndex = 0;
    cb_Omega.SetEnabled(false);
    cb_Phi.SetEnabled(false);
    ScanButton.SetCaption("STOP!");
    engine_.ResetReflectionColors();
}

void TStrategy::Timer2Timer() {
    // These references pick the scanned circle once; `angle` refers into state_, so adding the
    // step below updates the shared state.
    double& angle = state_.SweepOmega ? state_.OmegaAngle : state_.PhiAngle;
    scene::SceneNode& node = state_.SweepOmega ? *in_.Omega : *in_.Phi;
    platform::TextModel& readout = state_.SweepOmega ? controls_.P_Omega : controls_.P_Phi;
    platform::SlideBarModel& slider = state_.SweepOmega ? controls_.TB_Omega : controls_.TB_Phi;

    angle += state_.SweepStep;
    ++state_.SweepFrameIndex;
    // The count is tested after the increment, so the tick after the last frame ends the sweep.
    // With 2 frames of -0.3 from 0, the ticks show -0.3 and -0.6 and the third stops; a count of 0
    // or less stops at the first tick.
    if (state_.SweepFrameIndex > state_.SweepFrameCount) {
        slider.SetPosition(RoundToInt(angle));
        slider.Refresh(true);
        readout.Refresh(true);
        StopSweep();
        return;
    }
    node.SetTurnAngle(static_cast<float>(angle));
    readout.SetText(platform::FormatReadout(angle));
    readout.Refresh(true);
    // The order is circle, lattice, pass: the lattice has to follow the crystal's new orientation
    // before the reflections are worked out for this frame.
    engine_.AlignLatticeToCrystal();
    engine_.UpdateReflections();
}

} // namespace controls
