// The kernel on its own: a geometry and three points, no scene.
#include "diffraction/DiffractionKernel.h"

#include "diffraction/LatticeGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double Radius = 5; // scene units
const double Cos30 = std::cos(std::numbers::pi / 6), Sin30 = 0.5;

// An instrument with its arm at 2θ = 30°. The window's centre lies 5 units from the crystal along
// that azimuth, and the frame's half angle is atan(3.125 / 5), about 32.005°, inside the
// detector's 40°. Strength, frame size and scale keep their defaults, on which the expected pixel
// 300 and spot radius 6 depend.
diffraction::PassGeometry ArmAtThirty(bool onlyDetected) {
    diffraction::PassGeometry g; // identity frames: lattice, world and beams coincide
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
    const std::vector<crystmath::Vec3f> points = {
        {static_cast<float>(-Radius * Cos30), 0, static_cast<float>(Radius * Sin30)}, // along the arm
        {6, 0, 0},                                                                    // off the shell
        {0, 0, static_cast<float>(Radius)}};                                          // 90° aside
    const std::vector<float> radii = {0.1f, 0.1f, 0.1f};

    std::vector<diffraction::BeamRecord> beams;
    // The second point is 6 units from the centre, outside the shell from 4.9 to 5.1, so two beams
    // remain, and the later one must still carry index 2 from the input arrays.
    diffraction::TraceBeams(ArmAtThirty(false), points, radii, beams);
    ASSERT_EQ(beams.size(), 2u);

    const diffraction::BeamRecord& onFrame = beams[0];
    EXPECT_EQ(onFrame.point, 0u);
    EXPECT_TRUE(onFrame.onFrame);
    EXPECT_TRUE(onFrame.spot);
    EXPECT_EQ(onFrame.row, 300);
    EXPECT_EQ(onFrame.col, 300);
    EXPECT_NEAR(onFrame.weight, 1.0, 1e-5); // the point is placed in single precision
    EXPECT_EQ(onFrame.spotRadius, 6);       // radius · strength · weight
    EXPECT_NEAR(onFrame.Azimuth(), 30.0, 1e-4);
    EXPECT_DOUBLE_EQ(onFrame.length, 7.3);

    const diffraction::BeamRecord& aside = beams[1];
    EXPECT_EQ(aside.point, 2u);
    EXPECT_FALSE(aside.onFrame);
    EXPECT_DOUBLE_EQ(aside.length, 40.0); // it misses the detector
    EXPECT_NEAR(aside.end.z, 40.0f, 1e-4);

    beams.clear();
    // The beam 90° aside is 60° from the arm, so it misses the frame and is left out.
    diffraction::TraceBeams(ArmAtThirty(true), points, radii, beams);
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(beams[0].point, 0u);
}

// Compares every listed field exactly, with no tolerance. As NaN never equals itself, a beam with
// a NaN field would fail even against an identical twin.
bool SameBeam(const diffraction::BeamRecord& a, const diffraction::BeamRecord& b) {
    return a.point == b.point && a.weight == b.weight && a.direction == b.direction && a.length == b.length &&
           a.width == b.width && a.end == b.end && a.onFrame == b.onFrame && a.spot == b.spot &&
           a.row == b.row && a.col == b.col && a.spotRadius == b.spotRadius;
}

TEST(DiffractionKernel, TheGridFindsTheBeamsThatTestingEveryPointFinds) {
    std::mt19937 rng(13);
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    // A cloud of points around the sphere, with a few that fit no box or have no size.
    std::vector<crystmath::Vec3f> points(6000);
    std::vector<float> radii(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i] = {float(uniform(-3, 3)), float(uniform(-3, 3)), float(uniform(-3, 3))};
        radii[i] = float(uniform(0.01, 0.2));
    }
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Set after the loop, so the random draws stay the same. None of the four can reflect: NaN and
    // infinity fail the strict bounds, and a negative radius swaps them, so that R = 3 and r =
    // -0.15 would need a distance above 3.15 and below 2.85.
    points[10] = {nan, 0, 0};
    points[20] = {inf, 1, 1};
    radii[30] = nan;
    radii[40] = -0.15f;
    // Built once, after the odd points are in place, from lattice coordinates alone. All 200
    // geometries below share it, so the search has to allow for each pass's frame, sphere and
    // scale.
    const diffraction::LatticeGrid grid(points, radii);

    std::size_t found = 0;
    for (int pass = 0; pass < 200; ++pass) {
        diffraction::PassGeometry g = ArmAtThirty(pass % 3 == 0);
        // A turned, unevenly scaled and shifted lattice frame.
        const double a = uniform(0, 2 * std::numbers::pi), stretch = uniform(0.5, 2);
        // The stretch acts on one component only, so the two horizontal axes are in general not at
        // right angles, and the frame shears the lattice as well as turning it.
        g.latticeToWorld.axis[0] = {std::cos(a) * stretch, 0, std::sin(a)};
        g.latticeToWorld.axis[1] = {0, uniform(0.5, 1.5), 0};
        g.latticeToWorld.axis[2] = {-std::sin(a), 0, std::cos(a) * uniform(0.5, 1.5)};
        g.latticeToWorld.origin = {uniform(-4, -1), uniform(-0.5, 0.5), uniform(-0.5, 0.5)};
        g.sphereRadius = uniform(1.5, 4);
        g.ewaldScale = uniform(0.5, 1.5);
        g.strength = uniform(5, 140);

        std::vector<diffraction::BeamRecord> everyPoint, gridded;
        diffraction::TraceBeams(g, points, radii, everyPoint);
        diffraction::TraceBeams(g, points, radii, gridded, &grid);
        ASSERT_EQ(gridded.size(), everyPoint.size()) << "pass " << pass;
        // Compared index by index, so the grid must also deliver the beams in the order of the
        // points, not in the order of its boxes.
        for (std::size_t i = 0; i < everyPoint.size(); ++i)
            ASSERT_TRUE(SameBeam(gridded[i], everyPoint[i])) << "pass " << pass << ", beam " << i;
        found += everyPoint.size();
    }
    EXPECT_GT(found, 10000u); // the comparison means something only with many beams
}

} // namespace
