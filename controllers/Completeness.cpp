#include "controllers/Completeness.h"

namespace controllers {

Completeness::Completeness(engine::DiffractionEngine& engine, engine::ReciprocalLattice& lattice,
                           toolkit::ButtonModel& resetColoursButton)
    : engine_(engine), lattice_(lattice) {
    engine_.Passed().Connect([this] {
        if (!engine_.LastBeams().empty()) {
            Classify();
            tally_.Record(engine_.LastBeams());
        }
        changed_.Emit();
    });
    resetColoursButton.OnClick([this] {
        if (classified_) tally_.ClearRecorded();
        changed_.Emit();
    });
    lattice_.Replaced().Connect([this] {
        classified_ = false;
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
}

} // namespace controllers
