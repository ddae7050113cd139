/*
 * Turns the goniometer's circles and moves its detector from sliders, dragged read-outs, zero
 * buttons and a spin timer. The sliders are the meeting point: their change handlers copy the
 * position into the simulation state, the scene and the read-out, then ask the engine for a pass.
 * Dragging also turns the circle directly, and needs the mouse press to have stored a starting
 * point in the shared state. The spin buttons choose a mode and switch the timer, whose ticks move
 * a slider by one degree.
 */
#include "scene/Goniometer.h"

#include "platform/NumericEditModel.h"

#include <cmath>

namespace scene {
namespace {
// Timer1Timer accepts the range from PhiUp to OmegaDown, so these values must stay contiguous with
// those two at the ends. Any other mode makes a tick do nothing.
enum SpinModes { PhiUp = 1, PhiDown = 2, OmegaUp = 3, OmegaDown = 4 };
}

// The mouse handlers and the spin buttons' handlers are not connected here; they have to be called
// from outside.
Goniometer::Goniometer(core::TSimulationState& state, Instrument& instrument, core::MainControls& controls,
                       core::DiffractionEngine& engine)
    : state_(state), in_(instrument), controls_(controls), engine_(engine) {
    controls_.TB_2Theta.OnChange([this] { TB_2ThetaChange(); });
    controls_.TB_Omega.OnChange([this] { TB_OmegaChange(); });
    controls_.TB_Phi.OnChange([this] { TB_PhiChange(); });
    controls_.ZeroTwoTheta.OnClick([this] { Button2Click(); });
    controls_.ZeroOmega.OnClick([this] { Button9Click(); });
    controls_.ZeroPhi.OnClick([this] { Button10Click(); });
    controls_.Timer1.OnTimer([this] { Timer1Timer(); });
    controls_.TBDetector.OnChange([this] { TBDetectorChange(); });
    controls_.CheckBox6.OnClick([this] { CheckBox6Click(); });
}

void Goniometer::ApplySlider(platform::SlideBarModel& slider, double& angle, SceneNode& circle,
                             platform::TextModel& readout, bool crystalTurns) {
    // `angle` refers to a field of the simulation state, so this assignment updates the state.
    // State and circle come first so that the alignment and the pass see the new angle; the
    // 2-theta circle skips the alignment because it does not turn the crystal.
    angle = slider.Position();
    circle.SetTurnAngle(static_cast<float>(angle));
    // The lattice must follow the crystal before the pass.
    if (crystalTurns) engine_.AlignLatticeToCrystal();
    readout.SetText(platform::FormatReadout(angle));
    engine_.UpdateReflections();
}

void Goniometer::TB_2ThetaChange() {
    ApplySlider(controls_.TB_2Theta, state_.TwoThetaAngle, *in_.TwoTheta, controls_.P_2Theta, false);
}

void Goniometer::TB_OmegaChange() {
    ApplySlider(controls_.TB_Omega, state_.OmegaAngle, *in_.Omega, controls_.P_Omega, true);
}

void Goniometer::TB_PhiChange() {
    ApplySlider(controls_.TB_Phi, state_.PhiAngle, *in_.Phi, controls_.P_Phi, true);
}

// The stored point is what the first mouse move is measured from; without it, a drag would start
// with a jump from wherever the last one ended.
void Goniometer::PressReadout(platform::SlideBarModel& slider, int x, int y) {
    state_.MouseX = x;
    state_.MouseY = y;
    // The arrow keys carry on from the read-out through its row's slider.
    slider.RequestFocus();
}

void Goniometer::P_2ThetaMouseDown(int x, int y) {
    PressReadout(controls_.TB_2Theta, x, y);
}
void Goniometer::P_OmegaMouseDown(int x, int y) {
    PressReadout(controls_.TB_Omega, x, y);
}
void Goniometer::P_PhiMouseDown(int x, int y) {
    PressReadout(controls_.TB_Phi, x, y);
}
void Goniometer::P_DetDistMouseDown(int x, int y) {
    PressReadout(controls_.TBDetector, x, y);
}

void Goniometer::DragCircle(SceneNode& node, platform::SlideBarModel& slider, platform::TextModel& readout,
                            bool clampToArm, int x, int y) {
    // One pixel is one degree. A clamped circle at 165 dragged 10 pixels right stops at 170; a
    // free one at 175 wraps from 185 to -175. A single turn is added or removed, enough for a move
    // of up to 360 pixels from an angle within ±180.
    float a = node.TurnAngle() + static_cast<float>(x - state_.MouseX);
    if (clampToArm) {
        if (a > 170) a = 170;
        if (a < -170) a = -170;
    } else {
        if (a > 180) a -= 360;
        if (a < -180) a += 360;
    }
    node.SetTurnAngle(a);
    // The slider holds whole degrees, so the angle is rounded for it. The read-out takes its value
    // from the node after the slider has been set, and so shows what the circle really has.
    slider.SetPosition(static_cast<int>(std::nearbyint(a)));
    slider.Refresh(true);
    readout.SetText(platform::FormatReadout(node.TurnAngle()));
    readout.Refresh(true);
    // Moving the anchor along makes the next move add only the new pixels; otherwise the earlier
    // ones would be counted again.
    state_.MouseX = x;
    state_.MouseY = y;
}

void Goniometer::P_2ThetaMouseMove(bool leftHeld, int x, int y) {
    if (leftHeld) DragCircle(*in_.TwoTheta, controls_.TB_2Theta, controls_.P_2Theta, true, x, y);
}

void Goniometer::P_OmegaMouseMove(bool leftHeld, int x, int y) {
    if (leftHeld) DragCircle(*in_.Omega, controls_.TB_Omega, controls_.P_Omega, false, x, y);
}

void Goniometer::P_PhiMouseMove(bool leftHeld, int x, int y) {
    if (leftHeld) DragCircle(*in_.Phi, controls_.TB_Phi, controls_.P_Phi, false, x, y);
}

void Goniometer::P_DetDistMouseMove(bool leftHeld, int x, int y) {
    if (!leftHeld) return;
    // Dragging right brings the detector out: the slider runs the other way.
    platform::SlideBarModel& slider = controls_.TBDetector;
    // Five pixels to the right lower the slider by 5, which TBDetectorChange turns into 0.5 more
    // distance.
    slider.StepBy(-(x - state_.MouseX));
    state_.MouseX = x;
    state_.MouseY = y;
}

// The explicit pass runs even when the slider already stood at zero. The other two zero buttons
// work the same way.
void Goniometer::Button2Click() {
    controls_.TB_2Theta.SetPosition(0);
    engine_.UpdateReflections();
}

void Goniometer::Button9Click() {
    controls_.TB_Omega.SetPosition(0);
    engine_.UpdateReflections();
}

void Goniometer::Button10Click() {
    controls_.TB_Phi.SetPosition(0);
    engine_.UpdateReflections();
}

// Each click toggles the timer, whichever button it comes from: while the circle spins, a click on
// the opposite direction stops it, and a further click starts it in the mode of that last button.
void Goniometer::SetSpinMode(int mode) {
    state_.SpinMode = mode;
    controls_.Timer1.SetEnabled(!controls_.Timer1.Enabled());
}

void Goniometer::SpinButton1UpClick() {
    SetSpinMode(PhiUp);
}
void Goniometer::SpinButton1DownClick() {
    SetSpinMode(PhiDown);
}
void Goniometer::SpinButton2UpClick() {
    SetSpinMode(OmegaUp);
}
void Goniometer::SpinButton2DownClick() {
    SetSpinMode(OmegaDown);
}

void Goniometer::Timer1Timer() {
    if (state_.SpinMode < PhiUp || state_.SpinMode > OmegaDown) return;
    const bool omega = state_.SpinMode == OmegaUp || state_.SpinMode == OmegaDown;
    const bool upwards = state_.SpinMode == PhiUp || state_.SpinMode == OmegaUp;
    platform::SlideBarModel& slider = omega ? controls_.TB_Omega : controls_.TB_Phi;
    const int p = slider.Position();
    // 180 and -180 are the same orientation, so the wrap skips one of them: upwards 179, 180, -179
    // and downwards -179, -180, 179. Each tick thus turns the circle by one degree, with no pause
    // at the seam.
    const int next = upwards ? (p >= 180 ? -179 : p + 1) : (p <= -180 ? 179 : p - 1);
    slider.SetPosition(next);
}

void Goniometer::TBDetectorChange() {
    // Ten slider steps make one unit of distance, counted down from 20: position 0 gives 20 and
    // position 100 gives 10, which puts the detector at x = -5. The beam length is derived from
    // the distance, so both are stored before the pass.
    state_.DetectorDistance = 20.0 - controls_.TBDetector.Position() / 10.0;
    in_.Detector->SetPositionX(static_cast<float>(5.0 - state_.DetectorDistance));
    state_.DetectedBeamLength = core::DetectedBeamLengthAt(state_.DetectorDistance);
    controls_.P_DetDist.SetText(platform::FormatReadout(state_.DetectorDistance));
    // Repainting here lets the number appear without waiting for the pass.
    controls_.P_DetDist.Refresh(true);
    engine_.UpdateReflections();
}

// Hiding the detector also locks its slider, but the stored distance stays as it was and no pass
// is run.
void Goniometer::CheckBox6Click() {
    const bool shown = controls_.CheckBox6.Checked();
    in_.Detector->SetVisible(shown);
    controls_.TBDetector.SetEnabled(shown);
}

} // namespace scene
