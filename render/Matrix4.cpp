/*
 * Builds and applies 4 × 4 transforms for column vectors, with the translation in the last column.
 * Points pick up that translation and directions do not.
 */
#include "render/Matrix4.h"

namespace render {

Matrix4 Matrix4::FromFrame(const scene::Frame& frame) {
    Matrix4 r;
    for (int c = 0; c < 3; ++c) {
        r(0, c) = frame.axis[c].x;
        r(1, c) = frame.axis[c].y;
        r(2, c) = frame.axis[c].z;
    }
    // The bottom row stays 0 0 0 1 from the identity the matrix starts as.
    r(0, 3) = frame.origin.x;
    r(1, 3) = frame.origin.y;
    r(2, 3) = frame.origin.z;
    return r;
}

// The product applies b first and a second, so a view matrix goes on the left of a frame's matrix.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += a(i, k) * b(k, j);
            r(i, j) = s;
        }
    return r;
}

scene::Vec3d Matrix4::ApplyPoint(scene::Vec3d p) const {
    const Matrix4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

scene::Vec3d Matrix4::ApplyDirection(scene::Vec3d v) const {
    const Matrix4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// For a pure rotation the transpose is the inverse, so this undoes ApplyDirection; with scaling or
// shear it does not.
scene::Vec3d Matrix4::ApplyTransposedDirection(scene::Vec3d v) const {
    const Matrix4& a = *this;
    return {a(0, 0) * v.x + a(1, 0) * v.y + a(2, 0) * v.z, a(0, 1) * v.x + a(1, 1) * v.y + a(2, 1) * v.z,
            a(0, 2) * v.x + a(1, 2) * v.y + a(2, 2) * v.z};
}

} // namespace render
