#pragma once

#include "diffraction/DiffractionEngine.h"
#include "reflections/CompletenessTally.h"

namespace planning {

// A single sweep as the sweep dialog takes it: a pass at the start, frames at
// start + k·step, k = 1 … frames, and a pass where the circle comes to rest.
struct SweepPlan {
    int start = 0;   // degrees, whole as the sweep starts
    double step = 0; // degrees a frame
    int frames = 0;
    int uniqueAfter = 0; // unique reflections recorded after the sweep, counting those recorded before
};

// Frames are judged on a grid of this many positions a degree.
inline constexpr int PlannerStepsPerDegree = 4;

// The whole degree the swept circle comes to rest on after the last frame: the next
// frame's angle rounded and brought into the slider's −180 … 180.
int RestingAngle(const SweepPlan& sweep);

// The sweep of at most `frameBudget` frames that records the most unique reflections
// not yet in `tally`, with the other circles at `pose` (the swept circle's angle in it
// is ignored). Every whole-degree start and every step of a grid step up to one turn
// over the budget is tried; of equal sweeps the one with fewest frames wins. The
// passes at the start and at rest count as the sweep records them. A budget below
// one frame gives a plan of no frames.
SweepPlan SuggestSweep(const diffraction::DiffractionEngine& engine,
                       const reflections::CompletenessTally& tally, const experiment::CircleAngles& pose,
                       bool sweepOmega, int frameBudget);

// What a sweep would add: the unique reflections recorded after it, counting those in `tally`.
int UniqueAfterSweep(const diffraction::DiffractionEngine& engine,
                     const reflections::CompletenessTally& tally, const experiment::CircleAngles& pose,
                     bool sweepOmega, const SweepPlan& sweep);

} // namespace planning
