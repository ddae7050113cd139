#pragma once

#include "lab/Laboratory.h"
#include "lab/SweepPlan.h"
#include "planning/SweepPlanner.h"
#include "toolkit/LimitedControls.h"
#include "toolkit/NumericEditModel.h"

#include <algorithm>
#include <string>

namespace controllers {

using experiment::Circle;

// A sweep as the dialog plans it: the sweep, and how long a frame lasts on the timer.
struct SweepDialogPlan {
    lab::SweepPlan sweep;
    int intervalMs = 10;
};

// The sweep dialog ("Automate Single Sweep") and its steps on the sweep timer:
// ω or φ turned by a fixed step per frame, one diffraction pass a frame. "Suggest"
// fills the fields with the sweep of at most the frame budget that records the most
// unique reflections not yet recorded, at the present 2θ, the present angle of the
// circle not swept and the present detector distance; its message stands until a
// field of the dialog changes.
class Sweep {
public:
    Sweep(lab::Laboratory& lab, toolkit::Services& services);
    Sweep(const Sweep&) = delete;
    Sweep& operator=(const Sweep&) = delete;

    toolkit::WindowModel window;
    // A field left with a value outside its range says so; the command line refuses such values.
    toolkit::NumericEditModel twoThetaField = toolkit::FieldFor(experiment::fields::SweepTwoTheta, 0);
    toolkit::NumericEditModel omegaField = toolkit::FieldFor(experiment::fields::SweepCircle, 0);
    toolkit::NumericEditModel phiField = toolkit::FieldFor(experiment::fields::SweepCircle, 0);
    toolkit::NumericEditModel detectorField = toolkit::FieldFor(experiment::fields::SweepDetector, 60);
    toolkit::NumericEditModel intervalField = toolkit::FieldFor(experiment::fields::SweepInterval, 10);
    toolkit::CheckBoxModel omegaScan{true};
    toolkit::CheckBoxModel phiScan{false};
    toolkit::NumericEditModel frameCountField = toolkit::FieldFor(experiment::fields::SweepFrames, 600);
    toolkit::NumericEditModel stepField = toolkit::FieldFor(experiment::fields::SweepStep, -0.3);
    toolkit::ButtonModel goButton{"GO!"};
    toolkit::TimerModel sweepTimer;
    toolkit::NumericEditModel frameBudgetField{0, 1, 3600, 100};
    toolkit::ButtonModel suggestButton{"Suggest"};
    toolkit::TextModel suggestionOutcome; // what the suggested sweep would record

    // Selects one of the two exclusive "Scan" radio buttons.
    void SelectScan(bool omega);
    // "GO!" starts a sweep, "STOP!" ends the one that runs.
    void ToggleSweep();
    // Shows `plan` in the dialog with its fields' decimals and starts it, as "GO!" would;
    // a sweep that runs is stopped first. False, with a message, when the laboratory refuses it.
    bool Start(const SweepDialogPlan& plan);
    // The plan as the dialog's fields and scan buttons show it.
    SweepDialogPlan ShownPlan() const;
    // One frame of the sweep; past the last frame the sweep ends.
    void SweepStep();
    bool Sweeping() const { return lab_.Sweeping(); }
    // Fills the fields and returns the sweep they now describe; with a frame budget
    // outside 1 … 3600 says so and changes nothing.
    std::optional<planning::SweepPlan> Suggest();
    // Frames the running or last sweep takes, and those taken so far.
    int FrameCount() const { return lab_.Sweep().frames; }
    int FramesDone() const { return lab_.Sweep().framesDone; }

private:
    void StopSweep();
    // The dialog as it is between sweeps.
    void ShowStopped();

    lab::Laboratory& lab_;
    toolkit::Services& services_;
    bool filling_ = false; // the fields change because Suggest fills them
};

} // namespace controllers
