/*
 * Does the arithmetic of a lattice held as three edge vectors: indices, reciprocal vectors, cell
 * parameters and integer changes of basis. Reduction is left to gemmi, whose matrices hold the
 * edges as columns, so bases are converted on the way in and out. Only the integer change of basis
 * is taken from the reduction and applied to the original edges, which keeps the crystal's
 * orientation.
 */
#include "indexing/LatticeBasis.h"

#include "crystmath/DegreeTrig.h"

#include <gemmi/cellred.hpp>

#include <algorithm>
#include <cmath>

namespace indexing {
namespace {

using crystmath::Vec3d;

LatticeBasis FromColumns(const gemmi::Mat33& m) {
    LatticeBasis basis;
    for (int j = 0; j < 3; ++j)
        basis.edge[j] = {m[0][j], m[1][j], m[2][j]};
    return basis;
}

// Niggli reduction of the lattice whose basis vectors are the columns of `m`.
LatticeBasis Reduce(const gemmi::Mat33& m) {
    gemmi::GruberVector gruber(m);
    // gemmi records the change of basis only if one is set before reducing, and it is read back
    // below.
    gruber.set_change_of_basis(gemmi::Op::identity());
    // Comparisons of the squared lengths and their products (Å²) within a margin larger
    // than a measured cell's uncertainty: a lattice whose metric lies on the border between
    // two reduced forms then gets the same one, measured or exact.
    const double epsilon = 5e-3 * (gruber.A + gruber.B + gruber.C) / 3;
    gruber.niggli_reduce(epsilon);
    const LatticeBasis start = FromColumns(m);
    IntegerMatrix change{};
    // gemmi stores the entries as multiples of `DEN`, which is 24, so a stored −24 becomes −1.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            change[i][j] = gruber.change_of_basis->rot[i][j] / gemmi::Op::DEN;
    return start.Transformed(change);
}

} // namespace

// Rounding can push the cosine of parallel vectors just past 1, where the arc cosine is undefined,
// hence the clamp. Neither vector may have zero length.
double AngleBetween(Vec3d u, Vec3d v) {
    return crystmath::ArcCosDeg(std::clamp(Dot(u, v) / (Length(u) * Length(v)), -1.0, 1.0));
}

int Determinant(const IntegerMatrix& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Vec3d LatticeBasis::Indices(Vec3d q) const {
    return {Dot(q, edge[0]), Dot(q, edge[1]), Dot(q, edge[2])};
}

// The worst of the three indices decides: with a tolerance of 0.2, 2.85 passes and 2.7 fails.
bool LatticeBasis::Indexes(Vec3d q) const {
    const Vec3d h = Indices(q);
    return std::max({std::abs(h.x - std::nearbyint(h.x)), std::abs(h.y - std::nearbyint(h.y)),
                     std::abs(h.z - std::nearbyint(h.z))}) <= IndexingTolerance;
}

// Undoes `Indices`. The volume keeps its sign, so a left-handed basis works too, but the edges
// must not be coplanar, as the volume is then zero.
Vec3d LatticeBasis::Reciprocal(Vec3d hkl) const {
    const double v = Volume();
    const Vec3d astar = (1 / v) * Cross(edge[1], edge[2]);
    const Vec3d bstar = (1 / v) * Cross(edge[2], edge[0]);
    const Vec3d cstar = (1 / v) * Cross(edge[0], edge[1]);
    return hkl.x * astar + hkl.y * bstar + hkl.z * cstar;
}

double LatticeBasis::Volume() const {
    return Dot(edge[0], Cross(edge[1], edge[2]));
}

crystmath::UnitCell LatticeBasis::Cell() const {
    return {Length(edge[0]),
            Length(edge[1]),
            Length(edge[2]),
            AngleBetween(edge[1], edge[2]),
            AngleBetween(edge[0], edge[2]),
            AngleBetween(edge[0], edge[1])};
}

// The new edges are read down the columns of `m`: with rows (1,1,0), (0,1,0), (0,0,1) the second
// edge becomes a + b. Code that keeps edges as rows must transpose first.
LatticeBasis LatticeBasis::Transformed(const IntegerMatrix& m) const {
    LatticeBasis t;
    for (int j = 0; j < 3; ++j)
        t.edge[j] = m[0][j] * edge[0] + m[1][j] * edge[1] + m[2][j] * edge[2];
    return t;
}

LatticeBasis LatticeBasis::FromCell(const crystmath::UnitCell& cell) {
    const gemmi::UnitCell unit(cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma);
    return FromColumns(unit.orth.mat);
}

LatticeBasis NiggliReduced(const LatticeBasis& basis) {
    gemmi::Mat33 m;
    for (int j = 0; j < 3; ++j) {
        m[0][j] = basis.edge[j].x;
        m[1][j] = basis.edge[j].y;
        m[2][j] = basis.edge[j].z;
    }
    return Reduce(m);
}

LatticeBasis ReducedPrimitiveBasis(const crystmath::UnitCell& cell, char centring) {
    const gemmi::UnitCell unit(cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma);
    return Reduce(unit.primitive_orth_matrix(centring));
}

} // namespace indexing
