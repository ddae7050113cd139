#pragma once

#include "engine/CompletenessTally.h"
#include "engine/DiffractionEngine.h"
#include "toolkit/ControlModels.h"

#include <string>

namespace controllers {

// The "Completeness" window's model: unique reflections recorded against those
// possible, merged under the Laue group of the lattice's space group with its
// absent reflections left out, kept up to date after every pass and started
// afresh by "Reset Reflection Colors" and by a new lattice. A sweep's start resets the colours but
// not this record, so sweep after sweep adds to one data set.
class Completeness {
public:
    Completeness(engine::DiffractionEngine& engine, engine::ReciprocalLattice& lattice,
                 toolkit::ButtonModel& resetColoursButton);
    Completeness(const Completeness&) = delete;
    Completeness& operator=(const Completeness&) = delete;

    toolkit::WindowModel window;

    // The symmetry that merges reflections, named for the user.
    const std::string& SymmetryName() const { return symmetryName_; }

    const engine::CompletenessTally& Tally() const { return tally_; }
    // Runs whenever the counts may have changed.
    toolkit::Signal<>& Changed() { return changed_; }

private:
    void Classify();

    engine::DiffractionEngine& engine_;
    engine::ReciprocalLattice& lattice_;
    std::string symmetryName_ = "Friedel pairs";
    engine::CompletenessTally tally_;
    toolkit::Signal<> changed_;
};

} // namespace controllers
