#pragma once

#include "indexing/LatticeBasis.h"

namespace indexing {

// How close two cells must be to describe the same lattice.
struct MatchTolerance {
    double lengthFraction = 0.005; // 0.5 %
    double angleDegrees = 0.3;
};

// Whether two bases span the same lattice within `tolerance`: some setting of one
// reduced cell (a change of basis with entries −1 … 1) has the other's parameters.
// Comparing settings rather than the reduced cells alone copes with cells on the
// border between two Niggli forms, where a little noise picks either.
bool SameLattice(const LatticeBasis& a, const LatticeBasis& b, const MatchTolerance& tolerance = {});

} // namespace indexing
