#pragma once

#include "experiment/ExperimentModel.h"

namespace lab {

// What may be shown of the crystal. A hidden crystal is a teacher's exercise: the
// windows, the report and the exports give away no cell, space group, structure or
// h k l, and its lattice is shown only where reflections were recorded.
class Disclosure {
public:
    explicit Disclosure(const experiment::ExperimentModel& model) : model_(model) {}

    bool CrystalHidden() const { return model_.Definition().hidden; }
    // The cell, the space group and the structure.
    bool DefinitionShown() const { return !CrystalHidden(); }
    // The h k l of a reflection, and the group that makes one absent.
    bool IndicesShown() const { return !CrystalHidden(); }
    // Whether a lattice point may be drawn or listed: every point of a shown crystal,
    // only the recorded ones of a hidden one.
    bool PointShown(bool recorded) const { return recorded || !CrystalHidden(); }

private:
    const experiment::ExperimentModel& model_;
};

} // namespace lab
