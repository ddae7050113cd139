#pragma once

#include "lab/Laboratory.h"
#include "toolkit/NumericEditModel.h"

namespace controllers {

// The "Drive to hkl…" dialog: the laboratory's drive, a step a tick at the spin rate.
class ReflectionDrive {
public:
    // The drive steps at the pace of `spinTimer`, the circles' spin animation.
    ReflectionDrive(const toolkit::TimerModel& spinTimer, lab::Laboratory& lab,
                    const toolkit::ClockService& clock);
    ReflectionDrive(const ReflectionDrive&) = delete;
    ReflectionDrive& operator=(const ReflectionDrive&) = delete;

    toolkit::WindowModel window;
    toolkit::NumericEditModel hField{0, -30, 30, 1};
    toolkit::NumericEditModel kField{0, -30, 30, 0};
    toolkit::NumericEditModel lField{0, -30, 30, 0};
    toolkit::ButtonModel driveButton{"Drive"};
    toolkit::TextModel outcome;     // where the drive goes, or why it cannot
    toolkit::TimerModel driveTimer; // at the spin timer's pace, catching up as it does

    // Shows a reflection's indices in the h, k and l fields.
    void FillIndices(const crystal::LatticePoint& hkl);
    // Starts the drive; when it cannot, says why and nothing moves.
    bool DriveTo(const crystal::LatticePoint& hkl);
    bool Driving() const { return lab_.Driving(); }
    void DriveStep();

private:
    const toolkit::TimerModel& spinTimer_;
    lab::Laboratory& lab_;
};

} // namespace controllers
