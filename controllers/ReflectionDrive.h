#pragma once

#include "controllers/Goniometer.h"
#include "controllers/Sweep.h"
#include "controllers/XRaySource.h"
#include "lab/Laboratory.h"
#include "planning/DrivePlanner.h"
#include "toolkit/NumericEditModel.h"

namespace controllers {

// "Drive to hkl…": brings a reflection into diffraction with its beam near the
// detector's centre, turning 2θ, ω and φ a degree a tick at the spin rate with
// a pass at each step. A drive and a sweep never run together: each is refused
// while the other runs. While the crystal is hidden its indices are not known, and
// every drive is refused: where one went, or why it could not go, would tell them.
class ReflectionDrive {
public:
    ReflectionDrive(Goniometer& goniometer, const XRaySource& source, lab::Laboratory& lab,
                    const crystal::ReciprocalLattice& lattice, Sweep& sweep,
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
    // Plans the drive and starts it; when it cannot, or a sweep runs, says why and nothing moves.
    bool DriveTo(const crystal::LatticePoint& hkl);
    bool Driving() const { return driveTimer.Enabled(); }
    void SetCrystalHidden(bool hidden) { crystalHidden_ = hidden; }
    // One step: each circle a degree nearer its target; at the target the sliders
    // come to the nearest whole degree and the circles to the exact angles.
    void DriveStep();

private:
    Goniometer& goniometer_;
    const XRaySource& source_;
    lab::Laboratory& lab_;
    const crystal::ReciprocalLattice& lattice_;
    const Sweep& sweep_;
    experiment::CircleAngles target_;
    bool crystalHidden_ = false;
};

} // namespace controllers
