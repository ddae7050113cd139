#pragma once

#include "experiment/ExperimentModel.h"
#include "indexing/CellIndexing.h"
#include "reflections/DataSet.h"
#include "toolkit/ControlModels.h"

#include <optional>
#include <string>
#include <vector>

namespace controllers {

// The "Find Cell…" dialog's model: indexes the data set's spots when asked, from
// their detector positions and circle angles alone, and puts the outcome in words.
// Unless the crystal is hidden it also compares the result with the true cell.
class CellFinding {
public:
    CellFinding(const reflections::DataSet& dataSet, const experiment::ExperimentModel& model);
    CellFinding(const CellFinding&) = delete;
    CellFinding& operator=(const CellFinding&) = delete;

    toolkit::WindowModel window;

    // Looks for the cell of the spots recorded so far.
    void Run();
    // The last search's outcome; nothing before the first.
    const std::optional<indexing::IndexingOutcome>& Outcome() const { return outcome_; }

    // The Niggli cell with its esd, the fraction indexed and the rms deviation, or the
    // refusal; a prompt before the first search.
    std::string Summary() const;
    // One line per Bravais lattice the cell fits, its symbol and conventional cell,
    // from the highest symmetry down.
    std::vector<std::string> LatticeLines() const;
    // Picks the lattice of LatticeLines() the comparison judges; a search picks the first.
    void SelectLattice(std::size_t index);
    // The found cell against the true one, reduced and conventional, and the verdict
    // Check My Answer gives the picked lattice's cell; empty while the crystal is hidden
    // or no cell was found.
    std::string Comparison() const;

private:
    const reflections::DataSet& dataSet_;
    const experiment::ExperimentModel& model_;
    std::optional<indexing::IndexingOutcome> outcome_;
    std::size_t selected_ = 0;
};

// "a b c α β γ" with lengths in ångström to `lengthDigits` and angles in degrees to `angleDigits`.
std::string CellText(const crystmath::UnitCell& cell, int lengthDigits = 3, int angleDigits = 2);

} // namespace controllers
