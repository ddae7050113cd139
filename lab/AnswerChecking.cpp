/*
 * Keeps one checker from answer to answer, and replaces it only when the defined cell or space
 * group changes.
 */
#include "lab/AnswerChecking.h"

#include "lab/CrystalDefinitions.h"

#include "crystal/SpaceGroup.h"

namespace lab {

AnswerChecking::AnswerChecking(const experiment::ExperimentModel& model) : model_(model) {}

indexing::AnswerVerdict AnswerChecking::Check(const indexing::CellAnswer& answer) {
    const experiment::CrystalDefinition& now = model_.Definition();
    // Other changes, such as to the resolution limit, keep the checker.
    if (!check_ || now.cell != checked_.cell || now.spaceGroup != checked_.spaceGroup) {
        check_.emplace(now.cell, DefinedCentring(now));
        checked_ = now;
    }
    return check_->Check(answer);
}

} // namespace lab
