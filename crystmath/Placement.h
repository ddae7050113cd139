#pragma once

#include <cmath>

// Single-precision vectors and the double-precision affine frames that place
// bodies of the instrument (and the nodes that draw them) relative to each other.
namespace crystmath {

struct Vec2f {
    float x = 0, y = 0;
    friend bool operator==(const Vec2f&, const Vec2f&) = default;
};

struct Vec3f {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3f&, const Vec3f&) = default;
};

struct Vec3d {
    double x = 0, y = 0, z = 0;

    Vec3d() = default;
    constexpr Vec3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    explicit constexpr Vec3d(Vec3f v) : x(v.x), y(v.y), z(v.z) {}
    friend bool operator==(const Vec3d&, const Vec3d&) = default;

    Vec3f ToFloat() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    friend Vec3d operator+(Vec3d a, Vec3d b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3d operator-(Vec3d a, Vec3d b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3d operator*(double s, Vec3d a) { return {s * a.x, s * a.y, s * a.z}; }
    friend double Dot(Vec3d a, Vec3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    friend Vec3d Cross(Vec3d a, Vec3d b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    friend double Length(Vec3d a) { return std::sqrt(Dot(a, a)); }
    friend Vec3d Normalized(Vec3d a) { return (1.0 / Length(a)) * a; }
};

// An affine map p ↦ origin + x·axis[0] + y·axis[1] + z·axis[2] (axes may carry scale).
struct Frame {
    Vec3d axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3d origin{0, 0, 0};

    Vec3d ApplyDirection(Vec3d v) const { return v.x * axis[0] + v.y * axis[1] + v.z * axis[2]; }
    Vec3d ApplyPoint(Vec3d p) const { return origin + ApplyDirection(p); }
    // This frame applied after `inner`: inner maps into our local space.
    Frame Compose(const Frame& inner) const;
    Frame Inverse() const;
};

// Rodrigues' rotation of v about the unit axis k by the given angle (degrees, right-hand rule).
Vec3d RotateAbout(Vec3d v, Vec3d k, double degrees);
// v made a unit vector, rounded to single precision.
Vec3f UnitFloat(Vec3d v);
// a − 360·trunc(a/360), then brought into −180 … 180 (both ends kept).
float WrapDegrees(float a);

// How a body is turned in its parent's frame: its unit Direction and Up, kept in single
// precision, and the pitch, turn and roll angles it was last set to (degrees, wrapped).
// Setting an angle turns the body by the difference from the stored one about its own
// axis, so the result depends on the order of the turns, as with a real head.
struct Attitude {
    Vec3f direction{0, 0, 1};
    Vec3f up{0, 1, 0};
    float pitch = 0, turn = 0, roll = 0;

    // About Up.
    void SetTurnAngle(float degrees);
    // About Direction × Up.
    void SetPitchAngle(float degrees);
    // About Direction.
    void SetRollAngle(float degrees);
    // Turns Direction and Up about `axis` (any length) by `degrees`.
    void TurnAbout(Vec3d axis, double degrees);
    friend bool operator==(const Attitude&, const Attitude&) = default;
};

// The frame of a body at `position` in its parent, turned by `attitude`, with its local
// x, y, z axes along (Up × Direction)·sx, Up·sy, Direction·sz.
Frame PlacedFrame(Vec3f position, const Attitude& attitude, Vec3f scale = {1, 1, 1});

} // namespace crystmath
