#include "scene/SceneTypes.h"

namespace scene {

Frame Frame::Compose(const Frame& inner) const {
    Frame f;
    for (int i = 0; i < 3; ++i)
        f.axis[i] = ApplyDirection(inner.axis[i]);
    f.origin = ApplyPoint(inner.origin);
    return f;
}

Frame Frame::Inverse() const {
    // Rows of the inverse of the column matrix [a0 a1 a2] are the cross products over the determinant.
    const Vec3d r0 = Cross(axis[1], axis[2]);
    const Vec3d r1 = Cross(axis[2], axis[0]);
    const Vec3d r2 = Cross(axis[0], axis[1]);
    const double inv = 1.0 / Dot(axis[0], r0);
    Frame f;
    f.axis[0] = inv * Vec3d{r0.x, r1.x, r2.x};
    f.axis[1] = inv * Vec3d{r0.y, r1.y, r2.y};
    f.axis[2] = inv * Vec3d{r0.z, r1.z, r2.z};
    f.origin = -1.0 * f.ApplyDirection(origin);
    return f;
}

} // namespace scene
