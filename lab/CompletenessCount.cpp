/*
 * Keeps a tally in step with the data set through its two signals, putting off the classification
 * until a getter asks. The count of points already tallied must return to zero whenever the
 * tally's recorded points are cleared.
 */
#include "lab/CompletenessCount.h"

#include <optional>

namespace lab {

CompletenessCount::CompletenessCount(reflections::DataSet& dataSet, const crystal::ReciprocalLattice& lattice)
    : dataSet_(dataSet), lattice_(lattice) {
    dataSet.Began().Connect([this](bool newLattice) {
        if (newLattice)
            classified_ = false;
        else if (classified_)
            tally_.ClearRecorded();
        counted_ = 0;
        changed_.Emit();
    });
    dataSet.Updated().Connect([this] {
        // An unclassified lattice can wait: Classify counts the points from the first.
        if (classified_) CountNewPoints();
        changed_.Emit();
    });
}

void CompletenessCount::Classify() const {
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

void CompletenessCount::CountNewPoints() const {
    const std::vector<std::size_t>& points = dataSet_.Points();
    // Resumes where the last call stopped: with 5 counted and 7 recorded, only points 5 and 6 are
    // added.
    for (; counted_ < points.size(); ++counted_)
        tally_.RecordPoint(points[counted_]);
}

} // namespace lab
