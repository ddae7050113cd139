/*
 * Cuts an outline into triangles by clipping ears: a ring of indices, put in counter-clockwise
 * order, loses one corner at a time until three are left. The signed areas from Cross decide both
 * how a corner turns and whether another ring point lies in its way. The points stay where they
 * are; the result names them by index.
 */
#include "render/PolygonTriangulation.h"

#include <algorithm>
#include <numeric>

namespace render {
namespace {

// Twice the signed area of the triangle oab, positive for a counter-clockwise turn: (0,0), (1,0),
// (0,1) gives 1.
double Cross(scene::Vec2f o, scene::Vec2f a, scene::Vec2f b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(scene::Vec2f p, scene::Vec2f a, scene::Vec2f b, scene::Vec2f c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

double SignedArea(const std::vector<scene::Vec2f>& outline) {
    double twice = 0;
    for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
        const scene::Vec2f a = outline[i], b = outline[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return 0.5 * twice;
}

} // namespace

std::vector<std::array<std::size_t, 3>> TriangulatePolygon(const std::vector<scene::Vec2f>& outline) {
    std::vector<std::array<std::size_t, 3>> triangles;
    if (outline.size() < 3) return triangles;
    // Ear clipping on the outline made counter-clockwise.
    std::vector<std::size_t> ring(outline.size());
    std::iota(ring.begin(), ring.end(), std::size_t{0});
    // Just the indices are reversed, so the result still refers to the caller's outline.
    if (SignedArea(outline) < 0) std::reverse(ring.begin(), ring.end());

    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const std::size_t ip = ring[(i + n - 1) % n], ic = ring[i], in = ring[(i + 1) % n];
            const scene::Vec2f a = outline[ip], b = outline[ic], c = outline[in];
            const double turn = Cross(a, b, c);
            if (turn < 0) continue; // reflex corner
            bool blocked = false;
            // A repeated point under another index counts as on the edge and blocks the ear.
            for (std::size_t j : ring)
                if (j != ip && j != ic && j != in && InTriangle(outline[j], a, b, c)) {
                    blocked = true;
                    break;
                }
            if (blocked) continue;
            if (turn > 0) triangles.push_back({ip, ic, in}); // a straight corner only goes
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // Another pass over the unchanged ring would find no ear either and loop for ever.
        if (!clipped) return triangles;
    }
    if (Cross(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > 0)
        triangles.push_back({ring[0], ring[1], ring[2]});
    return triangles;
}

} // namespace render
