#pragma once

#include "crystal/SpaceGroup.h"
#include "crystmath/Placement.h"

#include <array>

namespace indexing {

using IntegerMatrix = std::array<std::array<int, 3>, 3>;

// A spot is indexed when each of its three indices lies within this of an integer.
inline constexpr double IndexingTolerance = 0.2;

// Three direct-lattice vectors (ångström) in a Cartesian frame. A reciprocal-lattice
// vector q (reciprocal ångström) of the lattice has integer indices q·a, q·b, q·c.
struct LatticeBasis {
    std::array<crystmath::Vec3d, 3> edge;

    // The indices (q·a, q·b, q·c) of a reciprocal vector, unrounded.
    crystmath::Vec3d Indices(crystmath::Vec3d q) const;
    // Each index of q lies within IndexingTolerance of an integer.
    bool Indexes(crystmath::Vec3d q) const;
    // The reciprocal vector h·a* + k·b* + l·c*.
    crystmath::Vec3d Reciprocal(crystmath::Vec3d hkl) const;
    // a·(b × c): positive for a right-handed basis (Å³).
    double Volume() const;
    crystmath::UnitCell Cell() const;
    // The basis whose j-th edge is Σᵢ m[i][j]·edgeᵢ.
    LatticeBasis Transformed(const IntegerMatrix& m) const;

    // A basis of the cell with a along x and b in the xy plane.
    static LatticeBasis FromCell(const crystmath::UnitCell& cell);
};

int Determinant(const IntegerMatrix& m);
// The angle between two vectors (degrees).
double AngleBetween(crystmath::Vec3d u, crystmath::Vec3d v);

// The Niggli-reduced basis of the same lattice, by gemmi's reduction.
LatticeBasis NiggliReduced(const LatticeBasis& basis);
// A primitive basis of the lattice of a cell with a centring (P, A, B, C, I, F, R
// for the obverse rhombohedral centring of hexagonal axes), Niggli-reduced.
LatticeBasis ReducedPrimitiveBasis(const crystmath::UnitCell& cell, char centring);

} // namespace indexing
