#pragma once

#include "engine/CompletenessTally.h"
#include "engine/DataSet.h"
#include "toolkit/ControlModels.h"

#include <cstddef>
#include <string>

namespace controllers {

// The "Completeness" window's model: the unique reflections of the data set
// against those possible, merged under the Laue group of the lattice's space
// group with its absent reflections left out, kept up to date after every
// recording and started afresh whenever the data set begins anew.
class Completeness {
public:
    Completeness(engine::DataSet& dataSet, const engine::ReciprocalLattice& lattice);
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
    // Runs whenever the counts may have changed.
    toolkit::Signal<>& Changed() { return changed_; }

private:
    // Classifies a lattice that is new since the last classification, and counts
    // the points recorded meanwhile. A new lattice is only classified when its
    // counts are first asked for, so generating and exposing one costs little
    // more while nobody looks at its completeness.
    void Classify() const;
    // Counts the data set's points that the tally has not counted yet.
    void CountNewPoints() const;

    const engine::DataSet& dataSet_;
    const engine::ReciprocalLattice& lattice_;
    mutable bool classified_ = false;
    mutable std::size_t counted_ = 0; // the data set's first points, in its order, that the tally holds
    mutable std::string symmetryName_ = "Friedel pairs";
    mutable engine::CompletenessTally tally_;
    toolkit::Signal<> changed_;
};

} // namespace controllers
