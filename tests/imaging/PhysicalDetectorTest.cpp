// The physical detector against the geometry of a flat panel normal to the 2θ arm.
#include "imaging/PhysicalDetector.h"
#include "experiment/InstrumentLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using crystmath::Vec3d;
using imaging::PhysicalDetector;
using imaging::PixelPoint;

constexpr Vec3d Up{0, 1, 0};
constexpr double Degree = std::numbers::pi / 180;

// A panel at `twoTheta` degrees and `distanceMm` from the crystal, its fast axis vertical.
PhysicalDetector Panel(double twoTheta, double distanceMm) {
    return PhysicalDetector({.twoTheta = twoTheta, .distanceMm = distanceMm}, Up);
}

// A unit direction at `azimuth` about the vertical (0 along the direct beam, −x) and `elevation` above it.
Vec3d Direction(double azimuth, double elevation) {
    return {-std::cos(elevation * Degree) * std::cos(azimuth * Degree), std::sin(elevation * Degree),
            std::cos(elevation * Degree) * std::sin(azimuth * Degree)};
}

TEST(PhysicalDetector, TheArmsLineMeetsThePanelAtTheBeamCentre) {
    for (double twoTheta : {0.0, 25.0, -40.0, 120.0}) {
        const PhysicalDetector detector = Panel(twoTheta, 50.0);
        const auto centre = detector.PixelOf(Direction(twoTheta, 0));
        ASSERT_TRUE(centre);
        EXPECT_NEAR(centre->fast, detector.Width() / 2.0, 1e-9);
        EXPECT_NEAR(centre->slow, detector.Height() / 2.0, 1e-9);
        EXPECT_NEAR(detector.DistanceMm(), 50.0, 1e-12);
    }
}

// A ray at angle α from the normal, within a plane through the normal, meets a plane at
// distance D at D·tan α from its foot: not at D·α, nor at D·sin α.
TEST(PhysicalDetector, ProjectsRaysExactlyOntoThePlane) {
    struct Case {
        double twoTheta, distance, azimuthOffset, elevation;
    };
    const Case cases[] = {{0, 5, 0, 20}, {0, 5, 25, 0}, {30, 3, -15, 0}, {-20, 8, 0, -28}, {0, 5, 14, 14}};
    for (const Case& c : cases) {
        const double d = experiment::detector::Millimetres(c.distance);
        const PhysicalDetector detector = Panel(c.twoTheta, d);
        const auto pixel = detector.PixelOf(Direction(c.twoTheta + c.azimuthOffset, c.elevation));
        ASSERT_TRUE(pixel);
        // Along the vertical (the fast axis) the height is D·tan(el)/cos(az offset).
        const double up = d * std::tan(c.elevation * Degree) / std::cos(c.azimuthOffset * Degree);
        const double across = d * std::tan(c.azimuthOffset * Degree);
        const PixelPoint centre = detector.BeamCentre();
        EXPECT_NEAR(std::abs(pixel->fast - centre.fast) * detector.PixelSize(), std::abs(up), 1e-9);
        EXPECT_NEAR(std::abs(pixel->slow - centre.slow) * detector.PixelSize(), std::abs(across), 1e-9);
    }
}

TEST(PhysicalDetector, PixelAndDirectionAreInverse) {
    for (double twoTheta : {0.0, 33.0, -75.0})
        for (double distance : {20.0, 50.0, 115.0}) {
            const PhysicalDetector detector = Panel(twoTheta, distance);
            for (PixelPoint p :
                 {PixelPoint{0, 0}, PixelPoint{363.9, 12.25}, PixelPoint{182, 182}, PixelPoint{-40, 500}}) {
                const auto back = detector.PixelOf(detector.DirectionOf(p));
                ASSERT_TRUE(back);
                EXPECT_NEAR(back->fast, p.fast, 1e-9);
                EXPECT_NEAR(back->slow, p.slow, 1e-9);
            }
            const Vec3d d = Normalized(Vec3d{-0.9, 0.2, 0.3});
            const auto pixel = detector.PixelOf(d);
            if (!pixel) continue;
            const Vec3d again = detector.DirectionOf(*pixel);
            EXPECT_NEAR(Dot(again, d), 1.0, 1e-12);
        }
}

TEST(PhysicalDetector, BeamsAwayFromThePanelHaveNoPixel) {
    const PhysicalDetector detector = Panel(0, 50);
    EXPECT_FALSE(detector.PixelOf(Direction(180, 0)));
    EXPECT_FALSE(detector.PixelOf(Direction(120, -30)));
    EXPECT_FALSE(detector.PixelOf(Up)); // parallel to the panel
    // Nearly parallel: it meets the plane, far off the panel.
    const auto grazing = detector.PixelOf(Direction(89.9, 0));
    ASSERT_TRUE(grazing);
    EXPECT_FALSE(detector.OnPanel(*grazing));
    EXPECT_TRUE(detector.OnPanel(*detector.PixelOf(Direction(5, 5))));
}

// At every distance the panel's edge subtends the teaching frame's angle atan(3.125 / D).
TEST(PhysicalDetector, CoversTheTeachingFramesSolidAngle) {
    for (double distance : {2.0, 5.0, 15.0}) { // scene units
        const PhysicalDetector detector = Panel(10, experiment::detector::Millimetres(distance));
        const double half = std::atan(experiment::detector::FrameHalfEdge / distance) / Degree;
        for (const Vec3d& edge : {Direction(10 + half, 0), Direction(10 - half, 0), Direction(10, half)}) {
            const auto pixel = detector.PixelOf(edge);
            ASSERT_TRUE(pixel);
            const double fromEdge = std::min(
                {pixel->fast, pixel->slow, detector.Width() - pixel->fast, detector.Height() - pixel->slow});
            EXPECT_NEAR(fromEdge, 0.0, 0.5) << distance;
        }
    }
}

// The panel's axes are square to each other and to its normal, the fast one along ω's axis,
// and fast × slow points away from the crystal, as area detectors are described.
TEST(PhysicalDetector, AxesFormARightHandedSetWithTheNormal) {
    const PhysicalDetector detector = Panel(40, 50);
    EXPECT_NEAR(Dot(detector.FastAxis(), Up), 1.0, 1e-12);
    const Vec3d n = Cross(detector.FastAxis(), detector.SlowAxis());
    EXPECT_NEAR(Dot(n, detector.Normal()), 1.0, 1e-12);
    EXPECT_NEAR(Dot(detector.Normal(), Direction(40, 0)), 1.0, 1e-12);
}

} // namespace
