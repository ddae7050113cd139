#pragma once

#include "experiment/ExperimentModel.h"
#include "indexing/AnswerCheck.h"

#include <optional>

namespace lab {

// "Check My Answer…": checks a student's cell, with or without its
// Bravais lattice, against the crystal as defined, and gives a hint after three wrong
// answers. A crystal of another cell or space group starts the count anew.
class AnswerChecking {
public:
    explicit AnswerChecking(const experiment::ExperimentModel& model);
    AnswerChecking(const AnswerChecking&) = delete;
    AnswerChecking& operator=(const AnswerChecking&) = delete;

    indexing::AnswerVerdict Check(const indexing::CellAnswer& answer);

private:
    const experiment::ExperimentModel& model_;
    experiment::CrystalDefinition checked_; // the definition check_ was made for
    std::optional<indexing::AnswerCheck> check_;
};

} // namespace lab
