#include "controllers/Completeness.h"

namespace controllers {

Completeness::Completeness(reflections::DataSet& dataSet, const crystal::ReciprocalLattice& lattice,
                           const scene::ExperimentView& view, toolkit::CheckBoxModel& colourBlindSafe)
    : dataSet_(dataSet), lattice_(lattice), view_(view) {
    colourBlindSafe.OnClick([this] { changed_.Emit(); });
    dataSet.Began().Connect([this](bool newLattice) {
        if (newLattice)
            classified_ = false;
        else if (classified_)
            tally_.ClearRecorded();
        counted_ = 0;
        changed_.Emit();
    });
    dataSet.Updated().Connect([this] {
        if (classified_) CountNewPoints();
        changed_.Emit();
    });
}

void Completeness::SetCrystalHidden(bool hidden) {
    if (hidden == crystalHidden_) return;
    crystalHidden_ = hidden;
    changed_.Emit();
}

void Completeness::Classify() const {
    if (classified_) return;
    // A lattice placed by hand has no group: its Friedel pairs still merge.
    const std::optional<crystal::SpaceGroup> group =
        crystal::SpaceGroup::Find(lattice_.Definition().spaceGroup);
    const crystal::LaueMerge merge =
        group ? crystal::LaueMerge(group->LaueOperations()) : crystal::LaueMerge::FriedelPairs();
    symmetryName_ = group ? "the Laue group of " + group->HermannMauguin() : "Friedel pairs";
    tally_.Classify(lattice_, merge, crystal::MarkedAbsent, lattice_.ResolutionLimit());
    classified_ = true; // not before: a classification stopped part-way is done again when asked
    counted_ = 0;
    CountNewPoints();
}

void Completeness::CountNewPoints() const {
    const std::vector<std::size_t>& points = dataSet_.Points();
    for (; counted_ < points.size(); ++counted_)
        tally_.RecordPoint(points[counted_]);
}

} // namespace controllers
