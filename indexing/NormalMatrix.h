#pragma once

#include "crystmath/Placement.h"

#include <array>
#include <optional>

namespace indexing {

// The normal matrix Σ v·vᵀ of a linear least-squares fit in three unknowns.
struct NormalMatrix {
    std::array<std::array<double, 3>, 3> m{};

    void Add(crystmath::Vec3d v);
    crystmath::Vec3d Times(crystmath::Vec3d v) const;
    double Determinant() const;
    // The inverse by cofactors; none when the matrix is singular next to its own size.
    std::optional<NormalMatrix> Inverse() const;
};

} // namespace indexing
