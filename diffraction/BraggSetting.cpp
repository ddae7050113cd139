#include "diffraction/BraggSetting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace diffraction {

using crystmath::Vec3d;

std::optional<std::array<double, 2>> SphereCrossingTurns(Vec3d r, Vec3d axis, Vec3d s0) {
    // r(φ) = r∥ + r⊥ cos φ + (e × r) sin φ lies on the sphere when
    // 2 s0·r(φ) + |r|² = 0, that is a + b cos φ + c sin φ = −|r|²/2.
    const Vec3d parallel = Dot(r, axis) * axis;
    const double a = Dot(s0, parallel), b = Dot(s0, r - parallel), c = Dot(s0, Cross(axis, r));
    const double rho = std::hypot(b, c);
    const double rhs = -0.5 * Dot(r, r) - a;
    if (!(rho > 0) || std::abs(rhs) > rho) return std::nullopt;
    constexpr double Degrees = 180.0 / std::numbers::pi;
    const double base = std::atan2(c, b) * Degrees;
    const double half = std::acos(rhs / rho) * Degrees;
    const auto wrapped = [](double turn) { return std::remainder(turn, 360.0); };
    return std::array<double, 2>{wrapped(base - half), wrapped(base + half)};
}

BraggSetting BraggSettingOf(const PassGeometry& g, crystmath::Vec3f local) {
    const Vec3d origin = g.latticeToWorld.ApplyPoint(Vec3d{});
    const Vec3d r = g.latticeToWorld.ApplyPoint(Vec3d(local)) - origin;
    const Vec3d s0 = origin - g.sphereCentre;
    if (const std::optional<std::array<double, 2>> turns = SphereCrossingTurns(r, g.omegaAxis, s0)) {
        const double turn = std::abs((*turns)[0]) <= std::abs((*turns)[1]) ? (*turns)[0] : (*turns)[1];
        const Vec3d direction = Normalized(s0 + crystmath::RotateAbout(r, g.omegaAxis, turn));
        return {turn, {direction.x, direction.y, direction.z}};
    }
    // Near ω's axis no turn of ω reaches the sphere: r keeps its azimuth about the
    // beam and takes the angle to it at which it lies on the sphere, s0·r = −|r|²/2.
    const double length = Length(r), radius = Length(s0);
    const Vec3d along = (1 / radius) * s0;
    const Vec3d across = r - Dot(r, along) * along;
    const double cosine = std::clamp(-length / (2 * radius), -1.0, 1.0);
    const double sine = std::sqrt(1 - cosine * cosine);
    const Vec3d side = Length(across) > 0 ? Normalized(across) : Normalized(Cross(g.omegaAxis, along));
    const Vec3d direction = Normalized(s0 + length * (cosine * along + sine * side));
    return {0, {direction.x, direction.y, direction.z}};
}

} // namespace diffraction
