/*
 * Searches for a unit cell that explains the recorded spots and words the outcome for display. Run
 * stores the whole outcome, and the text methods rebuild their strings from it on every call, so
 * they follow the latest search without a cache to refresh. They tell apart three states: no
 * search yet, a search that was refused, and one with a result. Comparison additionally reads the
 * model's crystal definition, and is the one place where the true cell enters the text.
 */
#include "controllers/CellFinding.h"

#include "indexing/AnswerCheck.h"
#include "lab/CrystalDefinitions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace controllers {
namespace {

std::string Fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

} // namespace

std::string CellText(const crystmath::UnitCell& cell, int lengthDigits, int angleDigits) {
    return "a = " + Fixed(cell.a, lengthDigits) + " Å, b = " + Fixed(cell.b, lengthDigits) +
           " Å, c = " + Fixed(cell.c, lengthDigits) + " Å, α = " + Fixed(cell.alpha, angleDigits) +
           "°, β = " + Fixed(cell.beta, angleDigits) + "°, γ = " + Fixed(cell.gamma, angleDigits) + "°";
}

CellFinding::CellFinding(const reflections::DataSet& dataSet, const experiment::ExperimentModel& model)
    : dataSet_(dataSet), model_(model) {}

void CellFinding::Run() {
    outcome_ = indexing::FindCell(dataSet_.Observations());
    // The old index counted into the previous search's lattices and could name a different one in
    // the new list.
    selected_ = 0;
}

// The index is stored unchecked; Comparison leaves out the picked lattice's part when it lies past
// the end of the list.
void CellFinding::SelectLattice(std::size_t index) {
    selected_ = index;
}

std::string CellFinding::Summary() const {
    if (!outcome_) return "Press \"Find Cell\" to index the spots recorded so far.";
    if (!outcome_->result) return outcome_->refusal;
    const indexing::IndexingResult& r = *outcome_->result;
    const crystmath::UnitCell& e = r.esd;
    // The number of indexed spots is recovered from the fraction: 0.95 of 40 spots gives 38.
    // Rounding to nearest matters because the product can fall just below the whole number. The
    // esd gets one more decimal than the cell's default 3 and 2.
    return "Niggli cell: " + CellText(r.cell) + "\nesd: " + CellText(e, 4, 3) + "\nIndexed " +
           std::to_string(std::lrint(r.indexedFraction * static_cast<double>(r.spots))) + " of " +
           std::to_string(r.spots) + " spots (" + Fixed(100 * r.indexedFraction, 1) + " %); rms deviation " +
           Fixed(r.rmsdPixels, 2) + " pixels";
}

std::vector<std::string> CellFinding::LatticeLines() const {
    std::vector<std::string> lines;
    if (!outcome_ || !outcome_->result) return lines;
    for (const indexing::BravaisFit& fit : outcome_->result->lattices)
        lines.push_back(fit.symbol + "   " + CellText(fit.cell));
    return lines;
}

std::string CellFinding::Comparison() const {
    const experiment::CrystalDefinition& truth = model_.Definition();
    // This test comes before any text is built, so nothing of a hidden crystal's cell can reach
    // the caller.
    if (truth.hidden || !outcome_ || !outcome_->result) return {};
    const indexing::IndexingResult& r = *outcome_->result;
    const crystmath::UnitCell trueCell = truth.cell;
    const char centring = lab::DefinedCentring(truth);
    // The true cell may be centred, so it is reduced to a primitive one first; only then can it be
    // read side by side with the found Niggli cell.
    const indexing::LatticeBasis trueReduced = indexing::ReducedPrimitiveBasis(trueCell, centring);
    // The cells are judged as Check My Answer judges them, so the two never disagree.
    indexing::AnswerCheck check(trueCell, centring);
    // This verdict concerns the reduced cell alone, without a lattice symbol; the picked lattice
    // gets its own below. The tolerances in the sentences are literal text and have to be kept in
    // step with the check.
    const bool same = check.Check({{}, r.cell}).correct;
    std::string text = "Reduced setting — true: " + CellText(trueReduced.Cell()) + "\n" +
                       (same ? "The found cell spans the true lattice within 0.5 % and 0.3°."
                             : "The found cell does not span the true lattice within 0.5 % and 0.3°.");
    const std::string& trueLattice = check.TrueLattice();
    text += "\nConventional setting — true " + trueLattice + ": " + CellText(trueCell) + "\n";
    if (std::none_of(r.lattices.begin(), r.lattices.end(),
                     [&](const indexing::BravaisFit& f) { return f.symbol == trueLattice; }))
        text += trueLattice + " is not among the lattices the found cell fits.\n";
    // Also covers an empty lattice list, where even the initial index 0 is out of range.
    if (selected_ < r.lattices.size()) {
        const indexing::BravaisFit& fit = r.lattices[selected_];
        text += "found " + fit.symbol + ": " + CellText(fit.cell) + "\n" +
                check.Check({fit.symbol, fit.cell}).message;
    }
    return text;
}

} // namespace controllers
