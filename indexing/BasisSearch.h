#pragma once

#include "crystmath/Placement.h"
#include "indexing/LatticeBasis.h"

#include <optional>
#include <span>
#include <vector>

namespace indexing {

// The longest and shortest cell edges the search looks for (ångström).
struct BasisSearchLimits {
    double shortestEdge = 2.5;
    double longestEdge = 30;
};

// A direct-lattice vector (ångström) found in the spots, with the fraction of the
// reciprocal vectors whose projection on it lies within a tenth of an integer.
struct DirectVector {
    crystmath::Vec3d vector;
    double fraction = 0;
};

// Direct-lattice vectors along which the observed reciprocal vectors `q` (reciprocal
// ångström) fall on equally spaced planes: for each of a dense set of directions the
// projections of q are Fourier transformed along the line, the strongest periods
// are kept, and each is refined by least squares against the spots it indexes.
// Parallel duplicates are merged; the result runs from the shortest vector up.
std::vector<DirectVector> FindDirectVectors(std::span<const crystmath::Vec3d> q,
                                            const BasisSearchLimits& limits = {});

// The fraction of `q` that `basis` indexes.
double IndexedFraction(const LatticeBasis& basis, std::span<const crystmath::Vec3d> q);

// The basis of three of the found vectors that indexes the most spots, the smallest
// such cell among those that index nearly as many; none when no three are independent.
std::optional<LatticeBasis> ChooseBasis(std::span<const DirectVector> vectors,
                                        std::span<const crystmath::Vec3d> q);

} // namespace indexing
