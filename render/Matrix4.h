#pragma once

#include "scene/SceneTypes.h"

#include <array>

namespace render {

// A 4 × 4 matrix in OpenGL's column-major order, ready for glLoadMatrixd.
struct Matrix4 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    double& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    double operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

    // The affine map of a frame (its axes as the first three columns).
    static Matrix4 FromFrame(const scene::Frame& frame);

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    friend bool operator==(const Matrix4&, const Matrix4&) = default;
    // The point p (w = 1) mapped without the perspective divide: the x, y, z of the result.
    scene::Vec3d ApplyPoint(scene::Vec3d p) const;
    // The direction v (w = 0) mapped by the upper-left 3 × 3 block.
    scene::Vec3d ApplyDirection(scene::Vec3d v) const;
    // The direction v mapped by the transpose of the upper-left 3 × 3 block.
    scene::Vec3d ApplyTransposedDirection(scene::Vec3d v) const;
};

} // namespace render
