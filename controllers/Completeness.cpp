#include "controllers/Completeness.h"

namespace controllers {

Completeness::Completeness(engine::DiffractionEngine& engine, engine::ReciprocalLattice& lattice,
                           toolkit::ButtonModel& resetColoursButton)
    : engine_(engine), lattice_(lattice) {
    engine_.Passed().Connect([this] {
        tally_.Record(engine_.LastBeams());
        changed_.Emit();
    });
    resetColoursButton.OnClick([this] {
        tally_.ClearRecorded();
        changed_.Emit();
    });
    lattice_.Replaced().Connect([this] { Classify(); });
}

void Completeness::UseSymmetry(std::string name, engine::LaueMerge merge, engine::AbsencePredicate absent) {
    symmetryName_ = std::move(name);
    merge_ = std::move(merge);
    absent_ = std::move(absent);
    Classify();
}

void Completeness::Classify() {
    tally_.Classify(lattice_, merge_, absent_, lattice_.ResolutionLimit());
    changed_.Emit();
}

} // namespace controllers
