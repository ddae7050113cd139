#pragma once

#include "engine/CompletenessTally.h"
#include "engine/DiffractionEngine.h"

namespace engine {

// A single sweep as the sweep dialog takes it: frames at start + k·step, k = 1 … frames.
struct SweepPlan {
    int start = 0;   // degrees, whole as the sweep starts
    double step = 0; // degrees a frame
    int frames = 0;
    int uniqueAfter = 0; // unique reflections recorded after the sweep, counting those recorded before
};

// Frames are judged on a grid of this many positions a degree.
inline constexpr int PlannerStepsPerDegree = 4;

// The sweep of at most `frameBudget` frames that records the most unique reflections
// not yet in `tally`, with the other circles at `pose` (the swept circle's angle in it
// is ignored). Every whole-degree start and every step of a grid step up to one turn
// over the budget is tried; of equal sweeps the one with fewest frames wins.
SweepPlan SuggestSweep(const DiffractionEngine& engine, const CompletenessTally& tally,
                       const CircleAngles& pose, bool sweepOmega, int frameBudget);

// What a sweep would add: the unique reflections recorded after it, counting those in `tally`.
int UniqueAfterSweep(const DiffractionEngine& engine, const CompletenessTally& tally,
                     const CircleAngles& pose, bool sweepOmega, const SweepPlan& sweep);

} // namespace engine
