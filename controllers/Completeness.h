#pragma once

#include "lab/Laboratory.h"
#include "scene/ExperimentView.h"
#include "toolkit/ControlModels.h"

#include <cstddef>
#include <string>

namespace controllers {

// The "Completeness" window's model: the laboratory's count of the unique reflections
// of the data set against those possible, with the colour of its bars.
class Completeness {
public:
    // The bars share the recorded points' colour, which `colourBlindSafe` changes in `view`.
    Completeness(lab::Laboratory& lab, const scene::ExperimentView& view,
                 toolkit::CheckBoxModel& colourBlindSafe);
    Completeness(const Completeness&) = delete;
    Completeness& operator=(const Completeness&) = delete;

    toolkit::WindowModel window;

    // The symmetry that merges reflections, named for the user; for a hidden crystal
    // without its space group.
    const std::string& SymmetryName() const {
        return crystalHidden_ ? HiddenSymmetryName : lab_.Completeness().SymmetryName();
    }
    // A hidden crystal's space group is not named.
    void SetCrystalHidden(bool hidden);
    const reflections::CompletenessTally& Tally() const { return lab_.Completeness().Tally(); }
    // Whether a lattice has been generated: before one there is nothing to count.
    bool HasLattice() const { return lab_.Lattice().Generated(); }
    // The colour of recorded points, which the bars of recorded reflections share.
    foundation::Rgb RecordedColour() const { return view_.Palette().recorded; }
    // Runs whenever the counts or their colour may have changed.
    foundation::Signal<>& Changed() { return changed_; }

private:
    static inline const std::string HiddenSymmetryName = "the crystal's Laue group";

    const lab::Laboratory& lab_;
    const scene::ExperimentView& view_;
    bool crystalHidden_ = false;
    foundation::Signal<> changed_;
};

} // namespace controllers
