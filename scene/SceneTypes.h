#pragma once

#include <cmath>
#include <cstdint>

// Small value types of the scene: single-precision vectors and colours, and a
// double-precision affine frame for placing nodes in the world.
namespace scene {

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

// Red, green, blue, alpha in 0 … 1.
struct Color4f {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color4f&, const Color4f&) = default;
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

} // namespace scene
