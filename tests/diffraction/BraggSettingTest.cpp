// A reflection's exact setting, from a pass that saw its point a little off the sphere.
#include "diffraction/BraggSetting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using crystmath::Vec3d;

constexpr double Radius = 4; // scene units

// The sphere about the world's origin, the lattice's origin where the direct beam (+x)
// leaves it, the lattice's axes the world's and ω's axis vertical.
diffraction::PassGeometry Geometry() {
    diffraction::PassGeometry g;
    g.latticeToWorld.origin = {Radius, 0, 0};
    g.sphereCentre = {0, 0, 0};
    g.sphereRadius = Radius;
    return g;
}

Vec3d AsVec3d(crystmath::Vec3 v) {
    return {v.x, v.y, v.z};
}

// Points inside, outside and on the sphere, on either side of the beam and above it: the
// least turn of ω puts each on the sphere, its length kept, and the beam passes through it.
TEST(BraggSetting, TurnsOmegaTheLeastWayThatPutsThePointOnTheSphere) {
    const diffraction::PassGeometry g = Geometry();
    const Vec3d s0{Radius, 0, 0};
    const crystmath::Vec3f points[] = {
        {-1.0f, 0, 2.9f}, {-1.0f, 0, 2.6f}, {-1.0f, 0, -2.8f}, {-2.5f, 1.5f, 2.0f}, {-2.0f, 0, 0.0f}};
    for (const crystmath::Vec3f& local : points) {
        SCOPED_TRACE(testing::Message() << local.x << " " << local.y << " " << local.z);
        const Vec3d r(local);
        const diffraction::BraggSetting bragg = diffraction::BraggSettingOf(g, local);
        const Vec3d turned = crystmath::RotateAbout(r, g.omegaAxis, bragg.omegaTurn);
        EXPECT_NEAR(Length(s0 + turned), Radius, 1e-12);
        EXPECT_NEAR(Dot(Normalized(s0 + turned), AsVec3d(bragg.direction)), 1, 1e-14);
        // The other root lies further away.
        const std::optional<std::array<double, 2>> turns =
            diffraction::SphereCrossingTurns(r, g.omegaAxis, s0);
        ASSERT_TRUE(turns);
        EXPECT_LE(std::abs(bragg.omegaTurn), std::min(std::abs((*turns)[0]), std::abs((*turns)[1])));
        for (double turn : *turns) {
            EXPECT_GE(turn, -180);
            EXPECT_LE(turn, 180);
        }
    }
    // A point on the sphere needs no turn.
    EXPECT_NEAR(diffraction::BraggSettingOf(g, {-2.0f, 0, std::sqrt(12.0f)}).omegaTurn, 0, 1e-5);
}

// Beyond the limiting sphere no turn reaches the Ewald sphere; on ω's axis no turn moves
// the point, which is then tilted towards the beam onto the sphere, keeping its length.
TEST(BraggSetting, WithoutATurnOfOmegaKeepsTheLengthAndAzimuth) {
    const diffraction::PassGeometry g = Geometry();
    const Vec3d s0{Radius, 0, 0};
    EXPECT_FALSE(diffraction::SphereCrossingTurns({-8.5, 0, 0.5}, g.omegaAxis, s0));
    const crystmath::Vec3f onAxis{0, 1.2f, 0};
    EXPECT_FALSE(diffraction::SphereCrossingTurns(Vec3d(onAxis), g.omegaAxis, s0));
    const diffraction::BraggSetting bragg = diffraction::BraggSettingOf(g, onAxis);
    EXPECT_EQ(bragg.omegaTurn, 0);
    const Vec3d u = AsVec3d(bragg.direction);
    EXPECT_NEAR(Length(u), 1, 1e-14);
    // The point the beam reaches on the sphere is as far from the lattice's origin as the
    // point was, and lies above the beam, as it did.
    const Vec3d reached = Radius * u - s0;
    EXPECT_NEAR(Length(reached), 1.2, 1e-6);
    EXPECT_NEAR(reached.z, 0, 1e-12);
    EXPECT_GT(reached.y, 0);
}

} // namespace
