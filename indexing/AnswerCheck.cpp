/*
 * Judges a student's unit cell against the true lattice and explains what is wrong with it. Check
 * first turns away malformed input, then reduces the answer to a primitive basis, so that the
 * comparison with the stored truth does not depend on the setting chosen. When the lattices
 * differ, the ratio of the primitive volumes picks the message. Mistaken answers pass through
 * Wrong, which keeps the count that brings on the hint.
 */
#include "indexing/AnswerCheck.h"

#include "indexing/BravaisLattices.h"
#include "indexing/CellMatch.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace indexing {
namespace {

constexpr std::string_view Symbols[] = {"aP", "mP", "mC", "oP", "oC", "oI", "oF",
                                        "tP", "tI", "hP", "hR", "cP", "cI", "cF"};

// The centring an answer's cell carries: the symbol's letter, except that a
// rhombohedral lattice given on rhombohedral axes (equal edges and angles) is primitive.
char CentringOf(const CellAnswer& answer) {
    // Check must have validated the symbol first, because the last line reads its second
    // character. An hR cell with three equal edges and three angles of 80° returns P; one with a =
    // b = 5, c = 14 and angles 90, 90, 120 returns R.
    if (answer.lattice.empty()) return 'P';
    const crystmath::UnitCell& c = answer.cell;
    if (answer.lattice == "hR" && std::abs(c.a - c.b) < 1e-3 * c.a && std::abs(c.a - c.c) < 1e-3 * c.a &&
        std::abs(c.alpha - c.beta) < 0.01 && std::abs(c.alpha - c.gamma) < 0.01)
        return 'P';
    return answer.lattice[1];
}

bool IsCell(const crystmath::UnitCell& c) {
    const double lengths[] = {c.a, c.b, c.c};
    // Written as a negated range so that NaN fails too.
    for (double x : lengths)
        if (!(x > 0 && x < 1e4)) return false;
    const double angles[] = {c.alpha, c.beta, c.gamma};
    for (double x : angles)
        if (!(x > 0 && x < 180)) return false;
    // Each angle less than the sum of the other two, and all three less than 360°.
    return c.alpha < c.beta + c.gamma && c.beta < c.alpha + c.gamma && c.gamma < c.alpha + c.beta &&
           c.alpha + c.beta + c.gamma < 360;
}

std::string Number(double x, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    return text;
}

} // namespace

bool IsBravaisSymbol(const std::string& symbol) {
    for (std::string_view s : Symbols)
        if (s == symbol) return true;
    return false;
}

// truth_ is declared before trueLattice_ and so initialised first, which the second initialiser
// relies on.
AnswerCheck::AnswerCheck(const crystmath::UnitCell& trueCell, char centring)
    : truth_(ReducedPrimitiveBasis(trueCell, centring)),
      trueLattice_(FittingLattices(truth_, {1e-4, 0.01}).front().symbol) {}

AnswerVerdict AnswerCheck::Check(const CellAnswer& answer) {
    if (!answer.lattice.empty() && !IsBravaisSymbol(answer.lattice))
        return {false, "\"" + answer.lattice +
                           "\" is not a Bravais lattice: give one of aP, mP, mC, oP, oC, oI, "
                           "oF, tP, tI, hP, hR, cP, cI or cF."};
    // Malformed answers return directly and do not count towards the hint.
    if (!IsCell(answer.cell))
        return {false,
                "These six numbers make no cell: lengths must be positive, and each angle smaller than "
                "the other two together."};
    const LatticeBasis given = ReducedPrimitiveBasis(answer.cell, CentringOf(answer));
    if (SameLattice(truth_, given)) {
        if (answer.lattice.empty() || answer.lattice == trueLattice_)
            return {true, "Right: your cell describes the crystal's lattice within 0.5 % and 0.3°."};
        return Wrong("Your cell spans the crystal's lattice, but its Bravais lattice is not " +
                     answer.lattice + ": look again at which lattices its metric fits.");
    }
    // Entering a face-centred cubic cell of edge 4 as primitive gives 64 against a true 16, a
    // ratio of 4. A ratio near 1 matches neither branch below, since both need at least 2, and
    // falls to the general message.
    const double ratio = std::abs(given.Volume() / truth_.Volume());
    const double whole = std::nearbyint(ratio), part = std::nearbyint(1 / ratio);
    if (whole >= 2 && std::abs(ratio - whole) < 0.02 * whole)
        return Wrong("Not the crystal's lattice: the primitive cell of your answer is " + Number(whole, 0) +
                     " times the crystal's. Is the cell centred?");
    if (part >= 2 && std::abs(1 / ratio - part) < 0.02 * part)
        return Wrong("Not the crystal's lattice: the primitive cell of your answer is 1/" + Number(part, 0) +
                     " of the crystal's, so some of its lattice points give no reflections.");
    return Wrong("Not the crystal's lattice: no setting of your cell matches it within 0.5 % and 0.3°.");
}

AnswerVerdict AnswerCheck::Wrong(std::string message) {
    // Counts before comparing, so the third wrong answer already carries the hint.
    if (++wrong_ >= WrongAnswersBeforeHint)
        message += " Hint: the crystal's lattice is " + trueLattice_ + ", and its primitive cell holds " +
                   Number(std::abs(truth_.Volume()), 1) + " Å³.";
    return {false, std::move(message)};
}

} // namespace indexing
