#include "indexing/BravaisLattices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace indexing {
namespace {

using crystmath::Vec3d;
using Coefficients = std::array<int, 3>;

enum class System { Cubic, Hexagonal, Tetragonal, Rhombohedral, Orthorhombic, Monoclinic };

// A lattice point of a centring, as fractions of the conventional edges times the
// centring's number of lattice points in the cell.
struct Centring {
    int points = 1;
    std::vector<Coefficients> translations; // the non-zero ones, each coordinate in 0 … points − 1
};

const Centring Primitive{1, {}};
const Centring BaseC{2, {{1, 1, 0}}};
const Centring Body{2, {{1, 1, 1}}};
const Centring Faces{4, {{0, 2, 2}, {2, 0, 2}, {2, 2, 0}}};
const Centring Obverse{3, {{2, 1, 1}, {1, 2, 2}}};

struct LatticeType {
    const char* symbol;
    System system;
    const Centring* centring;
};

// From the highest symmetry (the order of the lattice's point group) down.
const LatticeType Types[] = {
    {"cP", System::Cubic, &Primitive},      {"cI", System::Cubic, &Body},
    {"cF", System::Cubic, &Faces},          {"hP", System::Hexagonal, &Primitive},
    {"tP", System::Tetragonal, &Primitive}, {"tI", System::Tetragonal, &Body},
    {"hR", System::Rhombohedral, &Obverse}, {"oP", System::Orthorhombic, &Primitive},
    {"oC", System::Orthorhombic, &BaseC},   {"oI", System::Orthorhombic, &Body},
    {"oF", System::Orthorhombic, &Faces},   {"mP", System::Monoclinic, &Primitive},
    {"mC", System::Monoclinic, &BaseC},
};

// Whether the conventional edges (rows of primitive coefficients, determinant `points`)
// span a cell whose extra lattice points are exactly the centring's. The primitive
// edges in conventional fractions are the rows of the adjugate over the determinant;
// they generate the centring, so each must be one of its translations.
bool HasCentring(const IntegerMatrix& rows, const Centring& centring) {
    const int n = centring.points;
    for (int j = 0; j < 3; ++j) {
        Coefficients column;
        for (int i = 0; i < 3; ++i) {
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const int cofactor = rows[i1][j1] * rows[i2][j2] - rows[i1][j2] * rows[i2][j1];
            column[i] = ((cofactor % n) + n) % n;
        }
        if (column == Coefficients{0, 0, 0}) continue;
        if (std::find(centring.translations.begin(), centring.translations.end(), column) ==
            centring.translations.end())
            return false;
    }
    return true;
}

// The largest departure of a cell from the system's metric, in units of the tolerance.
double Misfit(System system, const crystmath::UnitCell& c, const MetricTolerance& t) {
    const auto equal = [&](double x, double y) { return std::abs(x - y) / ((x + y) / 2) / t.lengthFraction; };
    const auto angle = [&](double x, double target) { return std::abs(x - target) / t.angleDegrees; };
    switch (system) {
    case System::Cubic:
        return std::max({equal(c.a, c.b), equal(c.b, c.c), equal(c.a, c.c), angle(c.alpha, 90),
                         angle(c.beta, 90), angle(c.gamma, 90)});
    case System::Hexagonal:
    case System::Rhombohedral:
        return std::max({equal(c.a, c.b), angle(c.alpha, 90), angle(c.beta, 90), angle(c.gamma, 120)});
    case System::Tetragonal:
        return std::max({equal(c.a, c.b), angle(c.alpha, 90), angle(c.beta, 90), angle(c.gamma, 90)});
    case System::Orthorhombic:
        return std::max({angle(c.alpha, 90), angle(c.beta, 90), angle(c.gamma, 90)});
    case System::Monoclinic:
        return std::max(angle(c.alpha, 90), angle(c.gamma, 90));
    }
    return 0;
}

// The cell with the system's equalities imposed.
crystmath::UnitCell Idealised(System system, crystmath::UnitCell c) {
    switch (system) {
    case System::Cubic:
        c.a = c.b = c.c = (c.a + c.b + c.c) / 3;
        c.alpha = c.beta = c.gamma = 90;
        break;
    case System::Hexagonal:
    case System::Rhombohedral:
        c.a = c.b = (c.a + c.b) / 2;
        c.alpha = c.beta = 90;
        c.gamma = 120;
        break;
    case System::Tetragonal:
        c.a = c.b = (c.a + c.b) / 2;
        c.alpha = c.beta = c.gamma = 90;
        break;
    case System::Orthorhombic:
        c.alpha = c.beta = c.gamma = 90;
        break;
    case System::Monoclinic:
        c.alpha = c.gamma = 90;
        break;
    }
    return c;
}

// The lattice vectors n₁a + n₂b + n₃c with each nᵢ in −3 … 3, one of each ± pair: enough
// for every conventional cell of a Niggli-reduced one (a rhombohedral c takes three).
std::vector<Coefficients> ShortCombinations() {
    std::vector<Coefficients> combinations;
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j)
            for (int k = -3; k <= 3; ++k) {
                const Coefficients n{i, j, k};
                if (n > Coefficients{0, 0, 0}) combinations.push_back(n);
            }
    return combinations;
}

// How far the edges run in order of length, a ≤ b ≤ c, as far as a lattice allows
// (a C-centred cell keeps its c): the usual setting of an orthorhombic cell.
int Order(const crystmath::UnitCell& c) {
    return (c.a <= c.b * (1 + 1e-6) ? 2 : 0) + (c.b <= c.c * (1 + 1e-6) ? 1 : 0);
}

// Two edges within 30° of one line: a needlessly skewed setting that no conventional cell
// needs, which short vectors of a cell that fits a lattice only loosely can still form.
bool Skewed(const crystmath::UnitCell& c) {
    const auto skewed = [](double angle) { return !(30 <= angle && angle <= 150); };
    return skewed(c.alpha) || skewed(c.beta) || skewed(c.gamma);
}

Vec3d Combine(const LatticeBasis& basis, const Coefficients& n) {
    return n[0] * basis.edge[0] + n[1] * basis.edge[1] + n[2] * basis.edge[2];
}

} // namespace

std::vector<BravaisFit> FittingLattices(const LatticeBasis& primitive, const MetricTolerance& tolerance) {
    const LatticeBasis reduced = NiggliReduced(primitive);
    const std::vector<Coefficients> combinations = ShortCombinations();
    std::vector<Vec3d> vectors;
    for (const Coefficients& n : combinations)
        vectors.push_back(Combine(reduced, n));

    // For each lattice type its best setting: the shortest edges, then edges in order
    // of length where the lattice allows, then the smallest misfit.
    std::vector<std::optional<BravaisFit>> best(std::size(Types));
    std::vector<double> bestLength(std::size(Types));
    const auto consider = [&](const IntegerMatrix& rows, const LatticeBasis& basis, int det) {
        std::optional<crystmath::UnitCell> cell;
        for (std::size_t t = 0; t < std::size(Types); ++t) {
            const LatticeType& type = Types[t];
            if (type.centring->points != det || !HasCentring(rows, *type.centring)) continue;
            if (!cell) cell = basis.Cell();
            if (Skewed(*cell)) return;
            const double misfit = Misfit(type.system, *cell, tolerance);
            if (!(misfit <= 1)) continue;
            const double length = cell->a + cell->b + cell->c;
            const bool shorter = !best[t] || length < bestLength[t] * (1 - 1e-3);
            const bool asShort = best[t] && length <= bestLength[t] * (1 + 1e-3);
            const int order = Order(*cell), bestOrder = best[t] ? Order(best[t]->cell) : 0;
            if (shorter || (asShort && order > bestOrder) ||
                (asShort && order == bestOrder && misfit < best[t]->misfit)) {
                best[t] = BravaisFit{type.symbol, basis, Idealised(type.system, *cell), misfit};
                bestLength[t] = length;
            }
        }
    };
    // Every conventional cell but the triclinic has an edge at right angles to the other
    // two: b of a monoclinic cell, c of the others. So each short vector is tried as that
    // edge with each pair of vectors square to it.
    const std::size_t count = combinations.size();
    for (std::size_t u = 0; u < count; ++u) {
        std::vector<std::size_t> square;
        for (std::size_t v = 0; v < count; ++v)
            if (std::abs(AngleBetween(vectors[u], vectors[v]) - 90) <= tolerance.angleDegrees)
                square.push_back(v);
        for (std::size_t v : square)
            for (std::size_t w : square) {
                if (v == w) continue;
                // As a, b, c of a monoclinic cell, and as a, b, c of the others.
                for (const std::array<std::size_t, 3>& index :
                     {std::array<std::size_t, 3>{v, u, w}, std::array<std::size_t, 3>{v, w, u}}) {
                    const IntegerMatrix rows{combinations[index[0]], combinations[index[1]],
                                             combinations[index[2]]};
                    const int det = Determinant(rows);
                    if (det == 0 || det < -4 || det > 4) continue;
                    // Every choice of the edges' signs that keeps the cell right-handed: the
                    // angles, and a rhombohedral cell's obverse centring, depend on them.
                    for (const int a : {1, -1})
                        for (const int b : {1, -1}) {
                            const int sign[3] = {a, b, det > 0 ? a * b : -a * b};
                            IntegerMatrix signedRows = rows;
                            LatticeBasis basis;
                            for (int r = 0; r < 3; ++r) {
                                for (int& x : signedRows[r])
                                    x *= sign[r];
                                basis.edge[r] = static_cast<double>(sign[r]) * vectors[index[r]];
                            }
                            consider(signedRows, basis, std::abs(det));
                        }
                }
            }
    }

    std::vector<BravaisFit> fits;
    for (std::size_t t = 0; t < std::size(Types); ++t) {
        if (!best[t]) continue;
        BravaisFit fit = *best[t];
        // A monoclinic cell is given with its obtuse β: turning a and b over keeps it the same cell.
        if (Types[t].system == System::Monoclinic && fit.cell.beta < 90) {
            fit.basis.edge[0] = -1 * fit.basis.edge[0];
            fit.basis.edge[1] = -1 * fit.basis.edge[1];
            fit.cell.beta = 180 - fit.cell.beta;
        }
        fits.push_back(fit);
    }
    fits.push_back({"aP", reduced, reduced.Cell(), 0});
    return fits;
}

} // namespace indexing
