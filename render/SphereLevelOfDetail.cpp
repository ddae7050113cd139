#include "render/SphereLevelOfDetail.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace render {

void SphereDrawLists::Clear() {
    for (auto& list : Points)
        list.clear();
    Meshes.clear();
}

namespace {

// A square point of a whole number of pixels covers the same samples wherever
// its centre lies within one cell. With 4 samples a pixel they lie a quarter of
// a pixel apart across and down, an eighth from the pixel's edges; with one,
// in the pixel's middle.
struct CellGrid {
    double perPixel, offset; // cells a pixel; where the first cell begins (pixels)
};
constexpr CellGrid MultisampledCells{4, 0.125}, SingleSampledCells{2, 0};
// Beyond this many cells (8 bytes each) points are listed without looking for hidden ones.
constexpr double MaxCells = 1 << 22;

// A point on its way to a list: the cell of its centre and how far it is.
struct PointCandidate {
    std::uint32_t index;
    bool inView;       // the centre lies in the view, so it has a cell
    std::int32_t x, y; // the cell, counted from the view's lower left corner
    float depth;
};

// Lists the candidates of one width in batch order, only the nearest of those
// whose centres share a cell (the first of equals).
void ListNearest(const std::vector<PointCandidate>& candidates, std::int32_t left, std::int32_t bottom,
                 std::int64_t columns, std::vector<SphereDrawLists::NearestPoint>& nearest,
                 std::vector<std::uint32_t>& list) {
    const auto cellOf = [&](const PointCandidate& c) {
        return static_cast<std::size_t>((c.y - bottom) * columns + (c.x - left));
    };
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const PointCandidate& c = candidates[k];
        if (!c.inView) continue;
        SphereDrawLists::NearestPoint& n = nearest[cellOf(c)];
        if (n.listed == 0 || c.depth < n.depth) n = {static_cast<std::uint32_t>(k + 1), c.depth};
    }
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const PointCandidate& c = candidates[k];
        if (!c.inView || nearest[cellOf(c)].listed == k + 1) list.push_back(c.index);
    }
    // Leave the cells empty for the next width and the next classification.
    for (const PointCandidate& c : candidates)
        if (c.inView) nearest[cellOf(c)].listed = 0;
}

} // namespace

void ClassifySpheres(std::span<const scene::Vec3f> centres, std::span<const float> radii,
                     std::span<const std::uint8_t> hidden, const SphereViewVolume& view,
                     SphereDrawLists& lists) {
    lists.Clear();
    // A radius grows by the largest scale of the batch's frame.
    double scale = 0;
    for (const scene::Vec3d axis : {scene::Vec3d{1, 0, 0}, scene::Vec3d{0, 1, 0}, scene::Vec3d{0, 0, 1}})
        scale = std::max(scale, Length(view.ModelView.ApplyDirection(axis)));
    const double f = view.PixelsPerUnit;
    // Distance of a centre outside a side plane of the frustum, times the plane
    // normal's length, compared with the radius times the same length.
    const double sideX = std::sqrt(f * f + view.HalfWidth * view.HalfWidth);
    const double sideY = std::sqrt(f * f + view.HalfHeight * view.HalfHeight);
    const double maxPointRadius = 0.5 * kMaxPointDiameter;
    std::array<std::vector<PointCandidate>, kMaxPointDiameter> candidates;
    const CellGrid grid = view.Multisampled ? MultisampledCells : SingleSampledCells;
    // The cells that the points' centres take up.
    std::int32_t left = std::numeric_limits<std::int32_t>::max(), bottom = left;
    std::int32_t right = std::numeric_limits<std::int32_t>::min(), top = right;

    // Every test is written so that a NaN anywhere leaves the sphere out.
    for (std::size_t i = 0; i < centres.size(); ++i) {
        if (i < hidden.size() && hidden[i]) continue;
        const scene::Vec3d e = view.ModelView.ApplyPoint(scene::Vec3d(centres[i]));
        const double r = scale * radii[i];
        const double depth = -e.z;
        if (!(depth + r >= view.Near) || depth - r > view.Far) continue;
        if (!(f * std::abs(e.x) - view.HalfWidth * depth <= r * sideX)) continue;
        if (!(f * std::abs(e.y) - view.HalfHeight * depth <= r * sideY)) continue;
        const auto index = static_cast<std::uint32_t>(i);
        const double pixels = depth > r ? r * f / depth : maxPointRadius + 1;
        if (pixels > maxPointRadius) {
            lists.Meshes.push_back(index);
            continue;
        }
        const long diameter = std::max(1L, std::lrint(2.0 * pixels));
        PointCandidate c{index, false, 0, 0, static_cast<float>(depth)};
        // Window coordinates of the centre, from the lower left corner (pixels).
        const double x = view.HalfWidth + f * e.x / depth, y = view.HalfHeight + f * e.y / depth;
        if (x >= 0 && x < 2 * view.HalfWidth && y >= 0 && y < 2 * view.HalfHeight) {
            c.inView = true;
            c.x = static_cast<std::int32_t>(std::floor((x - grid.offset) * grid.perPixel));
            c.y = static_cast<std::int32_t>(std::floor((y - grid.offset) * grid.perPixel));
            left = std::min(left, c.x);
            right = std::max(right, c.x);
            bottom = std::min(bottom, c.y);
            top = std::max(top, c.y);
        }
        candidates[static_cast<std::size_t>(diameter - 1)].push_back(c);
    }

    const std::int64_t columns = std::int64_t{right} - left + 1, rows = std::int64_t{top} - bottom + 1;
    const bool binned = left <= right && static_cast<double>(columns) * static_cast<double>(rows) <= MaxCells;
    if (binned && lists.nearestPerCell.size() < static_cast<std::size_t>(columns * rows))
        lists.nearestPerCell.resize(static_cast<std::size_t>(columns * rows));
    for (std::size_t d = 0; d < candidates.size(); ++d) {
        if (binned) {
            ListNearest(candidates[d], left, bottom, columns, lists.nearestPerCell, lists.Points[d]);
            continue;
        }
        for (const PointCandidate& c : candidates[d])
            lists.Points[d].push_back(c.index);
    }
}

} // namespace render
