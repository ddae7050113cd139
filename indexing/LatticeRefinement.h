#pragma once

#include "crystmath/Placement.h"
#include "indexing/LatticeBasis.h"

#include <optional>
#include <span>
#include <vector>

namespace indexing {

// A basis refined by least squares against the spots it indexes.
struct Refinement {
    LatticeBasis basis;
    // Each spot's integer indices; meaningful where `indexed` is set.
    std::vector<crystmath::Vec3d> indices;
    std::vector<char> indexed;
    double fraction = 0; // of the spots indexed
    // Standard uncertainties of the basis's cell (ångström, degrees) from the scatter of the fit.
    crystmath::UnitCell esd;
};

// Indexes the reciprocal vectors `q` with `start` and refines the reciprocal basis that
// maps the integer indices onto them by linear least squares, again until the set of
// indexed spots settles. None when fewer than four spots index or they do not fix a cell.
std::optional<Refinement> RefineBasis(const LatticeBasis& start, std::span<const crystmath::Vec3d> q);

} // namespace indexing
