/*
 * Decides whether two bases span one lattice by reducing both and trying small changes of setting
 * on the second. Only lengths and angles are compared, so the orientation of either basis plays no
 * part.
 */
#include "indexing/CellMatch.h"

#include <cmath>

namespace indexing {
namespace {

// The length margin is relative to `y`: at 0.005, an edge of 100 Å may differ by 0.5 Å.
bool Close(const crystmath::UnitCell& x, const crystmath::UnitCell& y, const MatchTolerance& t) {
    const auto length = [&](double u, double v) { return std::abs(u - v) <= t.lengthFraction * v; };
    const auto angle = [&](double u, double v) { return std::abs(u - v) <= t.angleDegrees; };
    return length(x.a, y.a) && length(x.b, y.b) && length(x.c, y.c) && angle(x.alpha, y.alpha) &&
           angle(x.beta, y.beta) && angle(x.gamma, y.gamma);
}

} // namespace

bool SameLattice(const LatticeBasis& a, const LatticeBasis& b, const MatchTolerance& tolerance) {
    const crystmath::UnitCell target = NiggliReduced(a).Cell();
    const LatticeBasis reduced = NiggliReduced(b);
    // Every 3 × 3 matrix of −1, 0, 1 with determinant 1, counted in base 3.
    for (int code = 0; code < 19683; ++code) {
        IntegerMatrix m;
        int rest = code;
        for (auto& row : m)
            for (int& x : row) {
                x = rest % 3 - 1;
                rest /= 3;
            }
        // Determinant −1 need not be tried: negating all nine entries gives determinant 1 and the
        // same lengths and angles.
        if (Determinant(m) == 1 && Close(reduced.Transformed(m).Cell(), target, tolerance)) return true;
    }
    return false;
}

} // namespace indexing
