#include "diffraction/LatticeGrid.h"

#include "diffraction/DiffractionKernel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace diffraction {
namespace {

// About this many points a box: fewer boxes cost less to test a pass, smaller
// ones let fewer points past.
constexpr double PointsPerBox = 8;
// A smaller lattice is tested point by point as fast as box by box: it gets one box.
constexpr std::size_t MinPointsForBoxes = 4096;
// More boxes than this and the grid costs more than it saves.
constexpr double MaxBoxesPerAxis = 256;

bool Finite(crystmath::Vec3f p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

LatticeGrid::LatticeGrid(std::span<const crystmath::Vec3f> positions, std::span<const float> radii) {
    const std::size_t count = std::min(positions.size(), radii.size());
    crystmath::Vec3d low{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::max()};
    crystmath::Vec3d high = -1.0 * low;
    std::size_t placed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!Finite(positions[i])) continue;
        const crystmath::Vec3d p(positions[i]);
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        ++placed;
    }

    // Cubic boxes, as many along each axis as the lattice's extent takes.
    const crystmath::Vec3d extent = placed > 0 ? high - low : crystmath::Vec3d{};
    const double longest = std::max({extent.x, extent.y, extent.z});
    const double perAxis =
        placed < MinPointsForBoxes
            ? 1.0
            : std::clamp(std::cbrt(static_cast<double>(placed) / PointsPerBox), 1.0, MaxBoxesPerAxis);
    const double edge = longest > 0 ? longest / perAxis : 1.0;
    const auto boxesAlong = [&](double length) {
        return static_cast<std::uint32_t>(std::clamp(std::ceil(length / edge), 1.0, MaxBoxesPerAxis));
    };
    const std::uint32_t nx = boxesAlong(extent.x), ny = boxesAlong(extent.y), nz = boxesAlong(extent.z);
    halfEdge_ = {0.5 * edge, 0.5 * edge, 0.5 * edge};
    boxes_.resize(std::size_t{nx} * ny * nz + 1);
    for (std::uint32_t z = 0; z < nz; ++z)
        for (std::uint32_t y = 0; y < ny; ++y)
            for (std::uint32_t x = 0; x < nx; ++x)
                boxes_[(std::size_t{z} * ny + y) * nx + x].centre =
                    low + crystmath::Vec3d{(x + 0.5) * edge, (y + 0.5) * edge, (z + 0.5) * edge};

    const auto cell = [&](double from, std::uint32_t boxes) {
        return std::min(static_cast<std::uint32_t>(std::max(from / edge, 0.0)), boxes - 1);
    };
    const auto unplaced = static_cast<std::uint32_t>(boxes_.size() - 1);
    boxOf_.resize(count);
    squaredLength_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const crystmath::Vec3d p(positions[i]);
        squaredLength_[i] = static_cast<float>(Dot(p, p));
        // A point that is not finite estimates as not finite, and the estimate passes it to the full test.
        if (Finite(positions[i])) longest_ = std::max(longest_, Length(p));
        std::uint32_t box = unplaced;
        if (Finite(positions[i])) {
            const crystmath::Vec3d p = crystmath::Vec3d(positions[i]) - low;
            box = (cell(p.z, nz) * ny + cell(p.y, ny)) * nx + cell(p.x, nx);
        }
        boxOf_[i] = box;
        // A radius that is not a number makes its box always tested.
        const double r = std::fabs(static_cast<double>(radii[i]));
        double& largest = boxes_[box].largestRadius;
        largest = std::isnan(r) ? r : std::max(largest, r);
    }
}

std::vector<std::uint8_t> LatticeGrid::BoxesNearShell(const PassGeometry& g) const {
    std::vector<std::uint8_t> near(boxes_.size(), 1);
    if (boxes_.empty()) return near;
    // The farthest a box's point lies from its centre, in the world.
    const crystmath::Frame& toWorld = g.latticeToWorld;
    const double reach = halfEdge_.x * Length(toWorld.axis[0]) + halfEdge_.y * Length(toWorld.axis[1]) +
                         halfEdge_.z * Length(toWorld.axis[2]);
    const double onSphere = g.sphereRadius * g.ewaldScale;
    const double scale = std::fabs(g.ewaldScale);
    // The shell test accepts distances (R − r)·s < d < (R + r)·s: all lie within
    // R·s ± |r·s|. The margin covers the rounding of the test, which places each
    // point in single precision.
    const double margin = 1e-4 * (1 + std::fabs(onSphere) + reach + Length(g.sphereCentre));
    for (std::size_t b = 0; b + 1 < boxes_.size(); ++b) {
        const double d = Length(toWorld.ApplyPoint(boxes_[b].centre) - g.sphereCentre);
        const double band = boxes_[b].largestRadius * scale + reach + margin;
        // Written so that a NaN anywhere keeps the box.
        if (d + band < onSphere || d - band > onSphere) near[b] = 0;
    }
    return near;
}

LatticeGrid::DistanceEstimate LatticeGrid::EstimateFor(const PassGeometry& g) const {
    // |A·p + o − c|² = pᵀ·AᵀA·p + 2·(Aᵀ(o − c))·p + |o − c|², with AᵀA taken as a
    // multiple of the identity; the margin holds what that leaves out, the
    // rounding of the lengths kept in single precision, and the pass's placing
    // of each point in single precision.
    const crystmath::Frame& a = g.latticeToWorld;
    double gram[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            gram[i][j] = Dot(a.axis[i], a.axis[j]);
    DistanceEstimate e;
    e.normScale = (gram[0][0] + gram[1][1] + gram[2][2]) / 3;
    double leftOut = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const double away = gram[i][j] - (i == j ? e.normScale : 0.0);
            leftOut += away * away;
        }
    const crystmath::Vec3d toOrigin = a.origin - g.sphereCentre;
    e.direction = {Dot(a.axis[0], toOrigin), Dot(a.axis[1], toOrigin), Dot(a.axis[2], toOrigin)};
    e.offset = Dot(toOrigin, toOrigin);
    const double reach = std::sqrt(3 * e.normScale) * longest_;
    const double farthest = reach + Length(toOrigin), placed = reach + Length(a.origin);
    e.margin = std::sqrt(leftOut) * longest_ * longest_ + 1e-6 * (e.normScale * longest_ * longest_) +
               1e-6 * farthest * placed + 1e-9 * (farthest * farthest + 1);
    return e;
}

} // namespace diffraction
