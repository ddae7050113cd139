#include "controllers/Completeness.h"

namespace controllers {

Completeness::Completeness(engine::DiffractionEngine& engine, engine::ReciprocalLattice& lattice,
                           toolkit::ButtonModel& resetColoursButton, toolkit::CheckBoxModel& colourBlindSafe)
    : engine_(engine), lattice_(lattice) {
    colourBlindSafe.OnClick([this] { changed_.Emit(); });
    engine_.Passed().Connect([this] {
        if (classified_) {
            tally_.Record(engine_.LastBeams());
        } else {
            for (const engine::BeamRecord& beam : engine_.LastBeams())
                if (beam.OnFrame && beam.Point < recordedBeforeClassifying_.size())
                    recordedBeforeClassifying_[beam.Point] = true;
        }
        changed_.Emit();
    });
    resetColoursButton.OnClick([this] {
        if (classified_)
            tally_.ClearRecorded();
        else
            recordedBeforeClassifying_.assign(recordedBeforeClassifying_.size(), false);
        changed_.Emit();
    });
    lattice_.Replaced().Connect([this] {
        classified_ = false;
        recordedBeforeClassifying_.assign(lattice_.Count(), false);
        changed_.Emit();
    });
}

void Completeness::Classify() const {
    if (classified_) return;
    classified_ = true;
    // A lattice placed by hand has no group: its Friedel pairs still merge.
    const std::optional<engine::SpaceGroup> group = engine::SpaceGroup::Find(lattice_.Definition().spaceGroup);
    const engine::LaueMerge merge =
        group ? engine::LaueMerge(group->LaueOperations()) : engine::LaueMerge::FriedelPairs();
    symmetryName_ = group ? "the Laue group of " + group->HermannMauguin() : "Friedel pairs";
    tally_.Classify(lattice_, merge, engine::MarkedAbsent, lattice_.ResolutionLimit());
    for (std::size_t i = 0; i < recordedBeforeClassifying_.size(); ++i)
        if (recordedBeforeClassifying_[i]) tally_.RecordPoint(i);
    std::vector<bool>().swap(recordedBeforeClassifying_);
}

} // namespace controllers
