#include "render/SphereLevelOfDetail.h"

#include <algorithm>
#include <cmath>

namespace render {

void SphereDrawLists::Clear() {
    for (auto& list : Points)
        list.clear();
    Meshes.clear();
}

void ClassifySpheres(const std::vector<scene::Vec3f>& centres, const std::vector<float>& radii,
                     const std::vector<std::uint8_t>& hidden, const SphereViewVolume& view,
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
        lists.Points[static_cast<std::size_t>(diameter - 1)].push_back(index);
    }
}

} // namespace render
