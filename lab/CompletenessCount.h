#pragma once

#include "crystal/ReciprocalLattice.h"
#include "foundation/Signal.h"
#include "reflections/CompletenessTally.h"
#include "reflections/DataSet.h"

#include <cstddef>
#include <string>

namespace lab {

// The unique reflections of the data set against those possible, merged under the Laue
// group of the lattice's space group with its absent reflections left out, kept up to
// date after every recording and started afresh whenever the data set begins anew.
class CompletenessCount {
public:
    CompletenessCount(reflections::DataSet& dataSet, const crystal::ReciprocalLattice& lattice);
    CompletenessCount(const CompletenessCount&) = delete;
    CompletenessCount& operator=(const CompletenessCount&) = delete;

    const reflections::CompletenessTally& Tally() const {
        Classify();
        return tally_;
    }
    // The symmetry that merges reflections, named for the user.
    const std::string& SymmetryName() const {
        Classify();
        return symmetryName_;
    }
    // Runs whenever the counts may have changed.
    foundation::Signal<>& Changed() { return changed_; }

private:
    // Classifies a lattice that is new since the last classification, and counts the
    // points recorded meanwhile. A new lattice is only classified when its counts are
    // first asked for, so generating and exposing one costs little more while nobody
    // looks at its completeness.
    void Classify() const;
    // Counts the data set's points that the tally has not counted yet.
    void CountNewPoints() const;

    const reflections::DataSet& dataSet_;
    const crystal::ReciprocalLattice& lattice_;
    mutable bool classified_ = false;
    mutable std::size_t counted_ = 0; // the data set's first points, in its order, that the tally holds
    mutable std::string symmetryName_ = "Friedel pairs";
    mutable reflections::CompletenessTally tally_;
    foundation::Signal<> changed_;
};

} // namespace lab
