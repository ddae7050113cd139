// The kernel on its own: a geometry and three points, no scene.
#include "engine/DiffractionKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double Radius = 5; // scene units
const double Cos30 = std::cos(std::numbers::pi / 6), Sin30 = 0.5;

engine::PassGeometry ArmAtThirty(bool onlyDetected) {
    engine::PassGeometry g; // identity frames: lattice, world and beams coincide
    g.sphereCentre = {0, 0, 0};
    g.sphereRadius = Radius;
    g.detectorWindow = {-5 * Cos30, 0, 5 * Sin30};
    g.detectorHalfAngle = 40;
    g.detectorDistance = 5;
    g.frameHalfAngle = std::atan(3.125 / 5) * 180 / std::numbers::pi;
    g.twoTheta = 30;
    g.detectedBeamLength = 7.3;
    g.onlyDetected = onlyDetected;
    return g;
}

TEST(DiffractionKernel, TracesOnlyPointsOnTheShellAndPlacesTheirSpots) {
    const std::vector<scene::Vec3f> points = {
        {static_cast<float>(-Radius * Cos30), 0, static_cast<float>(Radius * Sin30)}, // along the arm
        {6, 0, 0},                                                                    // off the shell
        {0, 0, static_cast<float>(Radius)}};                                          // 90° aside
    const std::vector<float> radii = {0.1f, 0.1f, 0.1f};

    std::vector<engine::BeamRecord> beams;
    engine::TraceBeams(ArmAtThirty(false), points, radii, beams);
    ASSERT_EQ(beams.size(), 2u);

    const engine::BeamRecord& onFrame = beams[0];
    EXPECT_EQ(onFrame.Point, 0u);
    EXPECT_TRUE(onFrame.OnFrame);
    EXPECT_TRUE(onFrame.Spot);
    EXPECT_EQ(onFrame.Row, 300);
    EXPECT_EQ(onFrame.Col, 300);
    EXPECT_NEAR(onFrame.Weight, 1.0, 1e-5); // the point is placed in single precision
    EXPECT_EQ(onFrame.SpotRadius, 6);       // radius · strength · weight
    EXPECT_NEAR(onFrame.Azimuth, 30.0, 1e-4);
    EXPECT_DOUBLE_EQ(onFrame.Length, 7.3);

    const engine::BeamRecord& aside = beams[1];
    EXPECT_EQ(aside.Point, 2u);
    EXPECT_FALSE(aside.OnFrame);
    EXPECT_DOUBLE_EQ(aside.Length, 40.0); // it misses the detector
    EXPECT_NEAR(aside.End.z, 40.0f, 1e-4);

    beams.clear();
    engine::TraceBeams(ArmAtThirty(true), points, radii, beams);
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(beams[0].Point, 0u);
}

} // namespace
