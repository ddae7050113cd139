/*
 * Chains and inverts affine frames, and builds them from a position, an attitude and a scale. The
 * three angle setters of Attitude turn a requested angle into a difference from the stored one and
 * hand it to TurnAbout, which moves both vectors together.
 */
#include "crystmath/Placement.h"

#include <numbers>

namespace crystmath {

Frame Frame::Compose(const Frame& inner) const {
    Frame f;
    for (int i = 0; i < 3; ++i)
        f.axis[i] = ApplyDirection(inner.axis[i]);
    // The origin is a point and takes the outer translation; the axes above are directions and
    // must not.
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
    // The axes are stored as columns, so each one gathers the same component from all three rows.
    // The original axes must be linearly independent, or the determinant is zero.
    f.axis[0] = inv * Vec3d{r0.x, r1.x, r2.x};
    f.axis[1] = inv * Vec3d{r0.y, r1.y, r2.y};
    f.axis[2] = inv * Vec3d{r0.z, r1.z, r2.z};
    // Uses the inverse axes set just above, so it has to come after them.
    f.origin = -1.0 * f.ApplyDirection(origin);
    return f;
}

Vec3d RotateAbout(Vec3d v, Vec3d k, double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    // Holds only for a unit k, which is why TurnAbout normalises its axis first.
    return c * v + s * Cross(k, v) + ((1.0 - c) * Dot(k, v)) * k;
}

Vec3f UnitFloat(Vec3d v) {
    return Normalized(v).ToFloat();
}

float WrapDegrees(float a) {
    // 270 becomes −90, and 540 becomes 180, which stays.
    float r = a - 360.0f * std::trunc(a / 360.0f);
    if (r > 180.0f) return r - 360.0f;
    if (r < -180.0f) return r + 360.0f;
    return r;
}

void Attitude::TurnAbout(Vec3d axis, double degrees) {
    const Vec3d k = Normalized(axis);
    direction = UnitFloat(RotateAbout(Vec3d(direction), k, degrees));
    up = UnitFloat(RotateAbout(Vec3d(up), k, degrees));
}

void Attitude::SetTurnAngle(float degrees) {
    if (degrees == turn) return;
    // The stored angle is wrapped, which can add whole turns to the difference without changing
    // the result: after 190, stored as −170, a request for 200 turns by 370, the same as 10.
    TurnAbout(Vec3d(up), static_cast<double>(degrees) - turn);
    turn = WrapDegrees(degrees);
}

void Attitude::SetPitchAngle(float degrees) {
    if (degrees == pitch) return;
    // About this axis a positive angle swings Direction towards Up.
    TurnAbout(Cross(Vec3d(direction), Vec3d(up)), static_cast<double>(degrees) - pitch);
    pitch = WrapDegrees(degrees);
}

void Attitude::SetRollAngle(float degrees) {
    if (degrees == roll) return;
    TurnAbout(Vec3d(direction), static_cast<double>(degrees) - roll);
    roll = WrapDegrees(degrees);
}

Frame PlacedFrame(Vec3f position, const Attitude& attitude, Vec3f scale) {
    const Vec3d up(attitude.up), dir(attitude.direction);
    Frame f;
    f.axis[0] = static_cast<double>(scale.x) * Cross(up, dir);
    f.axis[1] = static_cast<double>(scale.y) * up;
    f.axis[2] = static_cast<double>(scale.z) * dir;
    f.origin = Vec3d(position);
    return f;
}

} // namespace crystmath
