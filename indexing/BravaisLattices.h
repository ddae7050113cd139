#pragma once

#include "indexing/LatticeBasis.h"

#include <string>
#include <vector>

namespace indexing {

// How far a cell's metric may stray from a lattice's and still fit it.
struct MetricTolerance {
    double lengthFraction = 0.01; // edges that should be equal, relative to their mean
    double angleDegrees = 1.0;    // angles that should be 90° or 120°
};

// A Bravais lattice that a metric fits, with its conventional cell: the
// settings's cell with the lattice's equalities imposed (equal edges averaged,
// right angles and 120° exact).
struct BravaisFit {
    std::string symbol;       // "cF", "mC", "aP", …
    LatticeBasis basis;       // the conventional basis, as measured
    crystmath::UnitCell cell; // conventional, with the lattice's equalities imposed
    double misfit = 0;        // the largest departure, in units of the tolerance (0 … 1)
};

// The Bravais lattices whose metric the lattice of a primitive basis fits within `tolerance`,
// each once in its best setting, from the highest symmetry down; aP, the reduced cell, last.
std::vector<BravaisFit> FittingLattices(const LatticeBasis& primitive, const MetricTolerance& tolerance = {});

} // namespace indexing
