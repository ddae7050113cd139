/*
 * Predicts which unique reflections a sweep would add to a tally, and searches for the sweep that
 * adds the most. NewClassesAt traces one pass at one angle and lists the classes the tally still
 * lacks; UnionCounter merges such lists so that a class met in several passes counts once.
 * SuggestSweep traces the whole angle grid first and then only combines the stored lists, while
 * UniqueAfterSweep traces the passes of one given sweep at their exact angles. Both add what they
 * find to the tally's own count and leave the tally unchanged.
 */
#include "planning/SweepPlanner.h"

#include "experiment/SliderScales.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace planning {
namespace {

constexpr int GridPositions = 360 * PlannerStepsPerDegree;

// The unique reflections, not yet recorded, that a pass at swept angle `angle` records, each once.
std::vector<std::int32_t> NewClassesAt(const diffraction::DiffractionEngine& engine,
                                       const reflections::CompletenessTally& tally,
                                       experiment::CircleAngles pose, bool sweepOmega, double angle) {
    (sweepOmega ? pose.omega : pose.phi) = angle;
    const crystal::ReciprocalLattice& lattice = engine.Lattice();
    // The test for an empty lattice keeps the unsigned subtraction from wrapping round.
    const std::size_t points = lattice.Count() == 0 ? 0 : lattice.Count() - 1; // the origin is last
    std::vector<diffraction::BeamRecord> beams;
    diffraction::TraceBeams(engine.GeometryAt(pose), std::span(lattice.Positions()).first(points),
                            std::span(lattice.Radii()).first(points), beams);
    std::vector<std::int32_t> classes;
    for (const diffraction::BeamRecord& beam : beams) {
        const std::int32_t c = tally.ClassOf(beam.point);
        if (beam.onFrame && c >= 0 && !tally.ClassRecorded(c)) classes.push_back(c);
    }
    // Several beams can share a class. Sorting brings equal ones together, as std::unique needs,
    // and CountNew relies on the list having no repeats.
    std::sort(classes.begin(), classes.end());
    classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
    return classes;
}

// Counts the classes not seen before in this round.
class UnionCounter {
public:
    explicit UnionCounter(int classes) : stamp_(static_cast<std::size_t>(classes), 0) {}
    // Must run before the first Add: the stamps and the round both start at 0, so every class
    // would pass for seen. A new round forgets all classes without clearing the stamps.
    void NextRound() { ++round_; }
    // The classes, each listed once, that Add would count, without adding them.
    int CountNew(std::span<const std::int32_t> classes) const {
        return static_cast<int>(std::count_if(classes.begin(), classes.end(), [this](std::int32_t c) {
            return stamp_[static_cast<std::size_t>(c)] != round_;
        }));
    }
    int Add(std::span<const std::int32_t> classes) {
        int added = 0;
        for (const std::int32_t c : classes) {
            unsigned& s = stamp_[static_cast<std::size_t>(c)];
            if (s != round_) {
                s = round_;
                ++added;
            }
        }
        return added;
    }

private:
    std::vector<unsigned> stamp_;
    unsigned round_ = 0;
};

// The grid position of a whole-degree angle in −180 … 180.
std::size_t GridPositionOf(int degrees) {
    // −180 gives 0, 0 gives 720, and 180 wraps to 0, being the same place on the circle.
    return static_cast<std::size_t>(((degrees + 180) * PlannerStepsPerDegree) % GridPositions);
}

} // namespace

int RestingAngle(const SweepPlan& sweep) {
    // One step past the last frame: 10 frames of 3° from 170 give 170 + 11 · 3 = 203, which is
    // −157 on the circle.
    return experiment::CircleSliderPosition(sweep.start + (sweep.frames + 1) * sweep.step);
}

SweepPlan SuggestSweep(const diffraction::DiffractionEngine& engine,
                       const reflections::CompletenessTally& tally, const experiment::CircleAngles& pose,
                       bool sweepOmega, int frameBudget) {
    SweepPlan best{.start = -180,
                   .step = 1.0 / PlannerStepsPerDegree,
                   .frames = 0,
                   .uniqueAfter = tally.UniqueRecorded()};
    if (frameBudget <= 0) return best;
    // What each grid position records, once.
    std::vector<std::vector<std::int32_t>> recordedAt(GridPositions);
    for (int i = 0; i < GridPositions; ++i)
        recordedAt[static_cast<std::size_t>(i)] = NewClassesAt(
            engine, tally, pose, sweepOmega, -180.0 + static_cast<double>(i) / PlannerStepsPerDegree);

    // With a budget of 100 this is 1440 / 100 = 14 grid steps, or 3.5° a frame. Budgets above 1440
    // would give 0, hence the floor of 1.
    const int largestStep = std::max(1, GridPositions / frameBudget);
    UnionCounter counter(tally.UniquePossible());
    for (int step = 1; step <= largestStep; ++step)
        for (int start = 0; start < 360; ++start) {
            counter.NextRound();
            SweepPlan sweep{start - 180, static_cast<double>(step) / PlannerStepsPerDegree, 0, 0};
            int found = counter.Add(recordedAt[GridPositionOf(sweep.start)]);
            // One round serves all frame counts of this start and step, each frame adding to the
            // union so far.
            for (sweep.frames = 1; sweep.frames <= frameBudget; ++sweep.frames) {
                const int position = (start * PlannerStepsPerDegree + sweep.frames * step) % GridPositions;
                found += counter.Add(recordedAt[static_cast<std::size_t>(position)]);
                // The resting pass is counted but not added, because it moves with the frame count
                // and must not linger in the union for the next one.
                sweep.uniqueAfter = tally.UniqueRecorded() + found +
                                    counter.CountNew(recordedAt[GridPositionOf(RestingAngle(sweep))]);
                // A sweep that adds nothing never replaces the initial plan of no frames.
                if (sweep.uniqueAfter > best.uniqueAfter ||
                    (sweep.uniqueAfter == best.uniqueAfter && sweep.frames < best.frames))
                    best = sweep;
            }
        }
    return best;
}

int UniqueAfterSweep(const diffraction::DiffractionEngine& engine,
                     const reflections::CompletenessTally& tally, const experiment::CircleAngles& pose,
                     bool sweepOmega, const SweepPlan& sweep) {
    UnionCounter counter(tally.UniquePossible());
    counter.NextRound();
    int found = counter.Add(NewClassesAt(engine, tally, pose, sweepOmega, sweep.start));
    for (int k = 1; k <= sweep.frames; ++k)
        found += counter.Add(NewClassesAt(engine, tally, pose, sweepOmega, sweep.start + k * sweep.step));
    found += counter.Add(NewClassesAt(engine, tally, pose, sweepOmega, RestingAngle(sweep)));
    return tally.UniqueRecorded() + found;
}

} // namespace planning
