#pragma once

#include "indexing/LatticeBasis.h"

#include <string>

namespace indexing {

// A student's answer: a cell (ångström, degrees), with or without its Bravais lattice ("cF", "mC", …).
struct CellAnswer {
    std::string lattice; // empty: the cell is taken as primitive
    crystmath::UnitCell cell;
};

struct AnswerVerdict {
    bool correct = false;
    std::string message;
};

// One of the fourteen symbols aP, mP, mC, oP, oC, oI, oF, tP, tI, hP, hR, cP, cI, cF.
bool IsBravaisSymbol(const std::string& symbol);

// After this many wrong answers each verdict carries a hint.
inline constexpr int WrongAnswersBeforeHint = 3;

// Checks answers against the crystal's true lattice: an answer is right when it spans
// the same lattice within 0.5 % and 0.3° in any setting, and names its Bravais lattice
// rightly when it names one. Counts the wrong answers, for the hint.
class AnswerCheck {
public:
    // The crystal's cell as defined and its space group's centring (P, A, B, C, I, F, R).
    AnswerCheck(const crystmath::UnitCell& trueCell, char centring);

    AnswerVerdict Check(const CellAnswer& answer);
    int WrongAnswers() const { return wrong_; }
    // The highest-symmetry Bravais lattice of the crystal's metric.
    const std::string& TrueLattice() const { return trueLattice_; }

private:
    AnswerVerdict Wrong(std::string message);

    LatticeBasis truth_; // primitive, reduced
    std::string trueLattice_;
    int wrong_ = 0;
};

} // namespace indexing
