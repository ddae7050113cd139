#pragma once

#include "render/Matrix4.h"
#include "scene/SceneTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace render {

// How one view sees a batch of spheres: their frame in eye coordinates and the
// camera's magnification and clipping volume.
struct SphereViewVolume {
    Matrix4 ModelView;         // batch-local → eye coordinates
    double PixelsPerUnit = 1;  // pixels per unit of lateral offset at unit distance
    double HalfWidth = 1;      // half the view's width (pixels)
    double HalfHeight = 1;     // half the view's height (pixels)
    double Near = 1, Far = 2;  // clipping distances (scene units); Far may be +infinity
    bool Multisampled = false; // 4 samples a pixel, else 1

    friend bool operator==(const SphereViewVolume&, const SphereViewVolume&) = default;
};

// Spheres whose picture is at most this wide are drawn as points (pixels).
inline constexpr int kMaxPointDiameter = 4;

// Which spheres of a batch to draw, and how: as points of 1 … kMaxPointDiameter
// pixels, or with the sphere mesh. Spheres wholly outside the view are left out.
struct SphereDrawLists {
    std::array<std::vector<std::uint32_t>, kMaxPointDiameter> Points; // [d − 1]: points d pixels wide
    std::vector<std::uint32_t> Meshes;

    // The nearest point in each cell that point centres take up;
    // kept between classifications so that it is not allocated for every frame.
    struct NearestPoint {
        std::uint32_t listed = 0; // 1 + the point's place in its list; 0 for none
        float depth = 0;          // scene units in front of the eye
    };
    std::vector<NearestPoint> nearestPerCell;

    void Clear();
};

// Sorts the spheres (centres and radii in batch-local units) into draw lists,
// leaving out those flagged in `hidden` (which may be empty). A sphere is a
// point when its projected radius is at most kMaxPointDiameter / 2 pixels; the
// point is as wide as the projected diameter, rounded, at least 1.
// Of the points of one width whose centres share a cell (a quarter of a pixel
// with 4 samples a pixel, half a pixel with one) only the nearest, the first of
// equals, is listed: such points cover the same samples, so the depth test
// would hide the others behind it (a large lattice seen from afar piles many
// points on a pixel). The lists keep the batch order.
void ClassifySpheres(std::span<const scene::Vec3f> centres, std::span<const float> radii,
                     std::span<const std::uint8_t> hidden, const SphereViewVolume& view,
                     SphereDrawLists& lists);

} // namespace render
