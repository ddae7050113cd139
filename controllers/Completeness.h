#pragma once

#include "engine/CompletenessTally.h"
#include "engine/DiffractionEngine.h"
#include "toolkit/ControlModels.h"

#include <string>
#include <vector>

namespace controllers {

// The "Completeness" window's model: unique reflections recorded against those
// possible, merged under the Laue group of the lattice's space group with its
// absent reflections left out, kept up to date after every pass and started
// afresh by "Reset Reflection Colors" and by a new lattice. A sweep's start resets the colours but
// not this record, so sweep after sweep adds to one data set.
class Completeness {
public:
    Completeness(engine::DiffractionEngine& engine, engine::ReciprocalLattice& lattice,
                 toolkit::ButtonModel& resetColoursButton, toolkit::CheckBoxModel& colourBlindSafe);
    Completeness(const Completeness&) = delete;
    Completeness& operator=(const Completeness&) = delete;

    toolkit::WindowModel window;

    // The symmetry that merges reflections, named for the user.
    const std::string& SymmetryName() const {
        Classify();
        return symmetryName_;
    }
    const engine::CompletenessTally& Tally() const {
        Classify();
        return tally_;
    }
    // Whether a lattice has been generated: before one there is nothing to count.
    bool HasLattice() const { return lattice_.Generated(); }
    // The colour of recorded points, which the bars of recorded reflections share.
    scene::Rgb RecordedColour() const { return engine_.Palette().recorded; }
    // Runs whenever the counts or their colour may have changed.
    toolkit::Signal<>& Changed() { return changed_; }

private:
    // Classifies a lattice that is new since the last classification, and counts
    // the points recorded meanwhile. A new lattice is only classified when its
    // counts are first asked for, so generating and exposing one costs little
    // more while nobody looks at its completeness.
    void Classify() const;

    engine::DiffractionEngine& engine_;
    engine::ReciprocalLattice& lattice_;
    mutable bool classified_ = false;
    mutable std::vector<bool> recordedBeforeClassifying_; // one flag a lattice point
    mutable std::string symmetryName_ = "Friedel pairs";
    mutable engine::CompletenessTally tally_;
    toolkit::Signal<> changed_;
};

} // namespace controllers
