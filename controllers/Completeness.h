#pragma once

#include "reflections/CompletenessTally.h"
#include "reflections/DataSet.h"
#include "scene/ExperimentView.h"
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
    // The bars share the recorded points' colour, which `colourBlindSafe` changes in `view`.
    Completeness(reflections::DataSet& dataSet, const crystal::ReciprocalLattice& lattice,
                 const scene::ExperimentView& view, toolkit::CheckBoxModel& colourBlindSafe);
    Completeness(const Completeness&) = delete;
    Completeness& operator=(const Completeness&) = delete;

    toolkit::WindowModel window;

    // The symmetry that merges reflections, named for the user; for a hidden crystal
    // without its space group.
    const std::string& SymmetryName() const {
        Classify();
        return crystalHidden_ ? HiddenSymmetryName : symmetryName_;
    }
    // A hidden crystal's space group is not named.
    void SetCrystalHidden(bool hidden);
    const reflections::CompletenessTally& Tally() const {
        Classify();
        return tally_;
    }
    // Whether a lattice has been generated: before one there is nothing to count.
    bool HasLattice() const { return lattice_.Generated(); }
    // The colour of recorded points, which the bars of recorded reflections share.
    foundation::Rgb RecordedColour() const { return view_.Palette().recorded; }
    // Runs whenever the counts or their colour may have changed.
    foundation::Signal<>& Changed() { return changed_; }

private:
    // Classifies a lattice that is new since the last classification, and counts
    // the points recorded meanwhile. A new lattice is only classified when its
    // counts are first asked for, so generating and exposing one costs little
    // more while nobody looks at its completeness.
    void Classify() const;
    // Counts the data set's points that the tally has not counted yet.
    void CountNewPoints() const;

    const reflections::DataSet& dataSet_;
    const crystal::ReciprocalLattice& lattice_;
    const scene::ExperimentView& view_;
    mutable bool classified_ = false;
    mutable std::size_t counted_ = 0; // the data set's first points, in its order, that the tally holds
    mutable std::string symmetryName_ = "Friedel pairs";
    static inline const std::string HiddenSymmetryName = "the crystal's Laue group";
    bool crystalHidden_ = false;
    mutable reflections::CompletenessTally tally_;
    foundation::Signal<> changed_;
};

} // namespace controllers
