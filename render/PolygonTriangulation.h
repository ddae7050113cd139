#pragma once

#include "scene/SceneTypes.h"

#include <array>
#include <cstddef>
#include <vector>

namespace render {

// Splits a simple polygon, convex or concave, given by its outline in either
// order, into triangles of outline indices, each counter-clockwise. An outline
// that crosses itself gives the triangles found before the crossing blocks.
std::vector<std::array<std::size_t, 3>> TriangulatePolygon(const std::vector<scene::Vec2f>& outline);

} // namespace render
