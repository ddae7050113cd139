#pragma once

#include "scene/SceneTypes.h"

#include <array>

namespace scene::gl {

// A 4 × 4 matrix in OpenGL's column-major order, ready for glLoadMatrixd.
struct Matrix4 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    double& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    double operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

    // The affine map of a frame (its axes as the first three columns).
    static Matrix4 FromFrame(const Frame& frame);

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    friend bool operator==(const Matrix4&, const Matrix4&) = default;
    // The point p (w = 1) mapped without the perspective divide: the x, y, z of the result.
    Vec3d ApplyPoint(Vec3d p) const;
    // The direction v (w = 0) mapped by the upper-left 3 × 3 block.
    Vec3d ApplyDirection(Vec3d v) const;
    // The direction v mapped by the transpose of the upper-left 3 × 3 block.
    Vec3d ApplyTransposedDirection(Vec3d v) const;
};

} // namespace scene::gl
