/*
 * Hands the indices in the h, k and l fields to the laboratory and then asks it for one drive step
 * per timer tick. The laboratory holds the state of the drive; DriveTo switches the timer on and
 * DriveStep switches it off.
 */
#include "controllers/ReflectionDrive.h"

namespace controllers {

ReflectionDrive::ReflectionDrive(const toolkit::TimerModel& spinTimer, lab::Laboratory& lab,
                                 const toolkit::ClockService& clock)
    : driveTimer(spinTimer.Interval(), clock), spinTimer_(spinTimer), lab_(lab) {
    hField.SetHint("h of the reflection; a click on a lattice point or a spot fills in its indices");
    kField.SetHint("k of the reflection; a click on a lattice point or a spot fills in its indices");
    lField.SetHint("l of the reflection; a click on a lattice point or a spot fills in its indices");
    driveButton.SetHint("Turn 2θ, ω and φ until the reflection's beam falls near the frame's centre");
    driveButton.OnClick([this] {
        DriveTo({foundation::RoundToInt(hField.Value()), foundation::RoundToInt(kField.Value()),
                 foundation::RoundToInt(lField.Value())});
    });
    driveTimer.OnTimer([this] { DriveStep(); });
}

void ReflectionDrive::FillIndices(const crystal::LatticePoint& hkl) {
    hField.SetValue(hkl.H);
    kField.SetValue(hkl.K);
    lField.SetValue(hkl.L);
}

bool ReflectionDrive::DriveTo(const crystal::LatticePoint& hkl) {
    const lab::Laboratory::DriveStart start = lab_.StartDrive(hkl);
    // The message is shown for a refusal too, and a refusal leaves the timer as it was.
    outcome.SetText(start.message);
    if (!start.started) return false;
    driveTimer.SetInterval(spinTimer_.Interval());
    driveTimer.SetEnabled(true);
    return true;
}

void ReflectionDrive::DriveStep() {
    lab_.DriveStep();
    // Asked after the step, so the tick that ends the drive also stops the timer.
    if (!lab_.Driving()) driveTimer.SetEnabled(false);
}

} // namespace controllers
