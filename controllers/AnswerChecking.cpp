/*
 * Judges cell answers against the crystal the model defines at that moment, reduced to its cell
 * parameters and a centring letter.
 */
#include "controllers/AnswerChecking.h"

#include "crystal/SpaceGroup.h"

namespace controllers {

crystal::CellParameters DefinedCell(const experiment::CrystalDefinition& crystal) {
    const auto& p = crystal.cell;
    return {p[0], p[1], p[2], p[3], p[4], p[5]};
}

char DefinedCentring(const experiment::CrystalDefinition& crystal) {
    const crystal::CellParameters cell = DefinedCell(crystal);
    const std::optional<crystal::SpaceGroup> group = crystal::SpaceGroup::Find(crystal.spaceGroup, &cell);
    // A symbol that finds no group counts as primitive.
    return group ? group->Centring() : 'P';
}

AnswerChecking::AnswerChecking(const experiment::ExperimentModel& model) : model_(model) {}

indexing::AnswerVerdict AnswerChecking::Check(const indexing::CellAnswer& answer) {
    const experiment::CrystalDefinition& now = model_.Definition();
    // The checker is kept between answers and rebuilt only when the cell or space group differs
    // from those it was made for.
    if (!check_ || now.cell != checked_.cell || now.spaceGroup != checked_.spaceGroup) {
        check_.emplace(DefinedCell(now), DefinedCentring(now));
        checked_ = now;
    }
    return check_->Check(answer);
}

} // namespace controllers
