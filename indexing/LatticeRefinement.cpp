/*
 * Refines a basis against spot vectors by alternating two steps: rounding each spot's indices with
 * the current basis, then solving for the reciprocal matrix M by linear least squares. It stops
 * when the set of indexed spots no longer changes. The three Cartesian rows of M are separate
 * problems with the same normal matrix, so one inverse serves them all. The uncertainties are
 * worked out once, from the last solution.
 */
#include "indexing/LatticeRefinement.h"

#include "indexing/NormalMatrix.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace indexing {
namespace {

using crystmath::Vec3d;

// The reciprocal basis as a matrix M with q = M·h: row r holds the r-th Cartesian
// components of a*, b*, c*.
using ReciprocalMatrix = std::array<Vec3d, 3>;

double Component(Vec3d v, int r) {
    return r == 0 ? v.x : r == 1 ? v.y : v.z;
}

// The columns of M are a*, b*, c*. Taking the reciprocal of that basis gives back the direct
// edges.
LatticeBasis DirectBasisOf(const ReciprocalMatrix& m) {
    const LatticeBasis reciprocal{
        {Vec3d{m[0].x, m[1].x, m[2].x}, Vec3d{m[0].y, m[1].y, m[2].y}, Vec3d{m[0].z, m[1].z, m[2].z}}};
    return {{reciprocal.Reciprocal({1, 0, 0}), reciprocal.Reciprocal({0, 1, 0}),
             reciprocal.Reciprocal({0, 0, 1})}};
}

// Standard uncertainties of the cell from those of M's rows, each with covariance σ²·H⁻¹,
// carried through the cell's derivatives by central differences.
crystmath::UnitCell CellEsd(const ReciprocalMatrix& m, const NormalMatrix& covariance) {
    using crystmath::CellParameters;
    crystmath::UnitCell variance;
    for (int r = 0; r < 3; ++r) {
        std::array<crystmath::UnitCell, 3> derivative{};
        for (int j = 0; j < 3; ++j) {
            // The step follows the row's length, so a length of 0.1 gives 1e-8. The floor keeps it
            // above zero, as it is divided by below.
            const double h = 1e-7 * std::max(Length(m[r]), 1e-12);
            ReciprocalMatrix up = m, down = m;
            const Vec3d shift{j == 0 ? h : 0, j == 1 ? h : 0, j == 2 ? h : 0};
            up[r] = up[r] + shift;
            down[r] = down[r] - shift;
            const crystmath::UnitCell high = DirectBasisOf(up).Cell(), low = DirectBasisOf(down).Cell();
            for (double crystmath::UnitCell::*p : CellParameters)
                derivative[j].*p = (high.*p - low.*p) / (2 * h);
        }
        // For each cell parameter this adds dᵀCd, with d its derivatives by one row of M and C the
        // covariance. The rows' contributions simply add, as their errors are taken as
        // independent.
        for (double crystmath::UnitCell::*p : CellParameters)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    variance.*p += derivative[i].*p * covariance.m[i][j] * derivative[j].*p;
    }
    crystmath::UnitCell esd;
    // Rounding can leave a tiny negative variance, which would have no real root.
    for (double crystmath::UnitCell::*p : CellParameters)
        esd.*p = std::sqrt(std::max(variance.*p, 0.0));
    return esd;
}

} // namespace

std::optional<Refinement> RefineBasis(const LatticeBasis& start, std::span<const Vec3d> q) {
    Refinement result;
    result.basis = start;
    result.indices.resize(q.size());
    // Starting with no spot flagged means the first round cannot count as settled, so the indices
    // are assigned again with a refined basis at least once.
    result.indexed.assign(q.size(), 0);
    for (int round = 0;; ++round) {
        std::vector<char> indexed(q.size(), 0);
        NormalMatrix normal;
        std::array<Vec3d, 3> right{};
        std::size_t count = 0;
        for (std::size_t i = 0; i < q.size(); ++i) {
            const Vec3d h = result.basis.Indices(q[i]);
            const Vec3d n{std::nearbyint(h.x), std::nearbyint(h.y), std::nearbyint(h.z)};
            // Indices are stored for rejected spots too, so readers must check `indexed` before
            // using them.
            result.indices[i] = n;
            if (!result.basis.Indexes(q[i])) continue;
            indexed[i] = 1;
            ++count;
            normal.Add(n);
            for (int r = 0; r < 3; ++r)
                right[r] = right[r] + Component(q[i], r) * n;
        }
        const std::optional<NormalMatrix> inverse = normal.Inverse();
        // Each spot gives three equations for the nine elements of M, so three spots would fit
        // exactly and leave no residual to judge by. There is no inverse when the indices do not
        // span three dimensions.
        if (count < 4 || !inverse) return std::nullopt;
        const ReciprocalMatrix m{inverse->Times(right[0]), inverse->Times(right[1]),
                                 inverse->Times(right[2])};
        // This must be compared before the old flags are overwritten.
        const bool settled = indexed == result.indexed;
        result.indexed = indexed;
        result.basis = DirectBasisOf(m);
        result.fraction = static_cast<double>(count) / static_cast<double>(q.size());
        // The limit of twenty rounds ends a refinement whose set of spots keeps changing.
        if (settled || round == 19) {
            double squares = 0;
            for (std::size_t i = 0; i < q.size(); ++i) {
                if (!indexed[i]) continue;
                const Vec3d n = result.indices[i];
                const Vec3d fitted{Dot(m[0], n), Dot(m[1], n), Dot(m[2], n)};
                const Vec3d miss = q[i] - fitted;
                squares += Dot(miss, miss);
            }
            // Observed components less the nine fitted elements: 20 spots leave 51, and the
            // minimum of four leaves 3.
            const double freedom = std::max<double>(3.0 * static_cast<double>(count) - 9, 1);
            NormalMatrix covariance = *inverse;
            for (auto& row : covariance.m)
                for (double& x : row)
                    x *= squares / freedom;
            result.esd = CellEsd(m, covariance);
            return result;
        }
    }
}

} // namespace indexing
