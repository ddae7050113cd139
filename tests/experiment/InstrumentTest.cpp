// The instrument's value types against the model they are built from and the
// geometry they describe.
#include "experiment/Instrument.h"

#include "crystmath/DegreeTrig.h"
#include "experiment/InstrumentKinematics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using crystmath::Vec3d;
using experiment::Circle;

void ExpectNear(Vec3d actual, Vec3d expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Instrument, TheTypesBuiltFromAModelCarryItsPhysicalValues) {
    experiment::ExperimentModel model;
    model.SetSource({"Cu", 1.5418});
    model.SetDetector({true, 73.5});
    model.SetAngles({-22, 15, 40});
    model.SetImaging({0.3, 2.5});

    const experiment::Beam beam = experiment::BeamOf(model);
    EXPECT_EQ(beam.wavelength, 1.5418);
    ExpectNear(beam.direction, {-1, 0, 0}, 0);
    const experiment::Detector detector = experiment::DetectorOf(model);
    EXPECT_EQ(detector.distanceMm, 73.5);
    EXPECT_EQ(detector.twoTheta, -22);

    const experiment::Scan scan = experiment::ScanOf(model, {-22, 10, 33}, Circle::Phi, 0.25, 7);
    EXPECT_EQ(scan.circle, Circle::Phi);
    EXPECT_EQ(scan.start, 33); // the pose's φ, not the model's
    EXPECT_EQ(scan.frames, 7);
    EXPECT_EQ(scan.exposure, 2.5);
    EXPECT_EQ(experiment::ScanOf(model, {}, Circle::Omega, 1, -3).frames, 0);
}

// The pixels cover the teaching frame's 62.5 mm with less than a pixel to spare, and the
// extent is in the same millimetres as the distance: at rest the frame's edge subtends
// the angle the drawn chip does.
TEST(Instrument, TheDetectorCoversTheTeachingFrameAroundItsBeamCentre) {
    const experiment::Detector detector;
    for (int pixels : {detector.fastPixels, detector.slowPixels}) {
        const double halfPanel = 0.5 * pixels * detector.pixelSize;
        EXPECT_GE(halfPanel, detector.frameHalfEdge);
        EXPECT_LT(halfPanel - detector.frameHalfEdge, detector.pixelSize);
    }
    EXPECT_EQ(detector.beamCentre,
              (experiment::PixelPoint{0.5 * detector.fastPixels, 0.5 * detector.slowPixels}));
    EXPECT_DOUBLE_EQ(detector.frameHalfEdge / detector.distanceMm,
                     experiment::detector::FrameHalfEdge / experiment::detector::RestDistance);
}

// φ's axis stands χ away from ω's, and at any ω it is its axis at ω = 0 turned by ω.
TEST(Instrument, TheGoniometerHoldsItsPoseAndPhisAxisAtOmegaZero) {
    const experiment::ExperimentModel model;
    for (const experiment::CircleAngles& pose :
         {experiment::CircleAngles{0, 0, 0}, {10, 40, -70}, {0, -125, 15}}) {
        const experiment::Goniometer goniometer = experiment::GoniometerOf(model, pose);
        EXPECT_EQ(goniometer.omega, pose.omega);
        EXPECT_EQ(goniometer.phi, pose.phi);
        ExpectNear(goniometer.omegaAxis, {0, 1, 0}, 1e-6);
        EXPECT_NEAR(crystmath::ArcCosDeg(Dot(goniometer.omegaAxis, goniometer.phiAxisAtOmegaZero)),
                    std::abs(goniometer.chi), 1e-4);
        ExpectNear(crystmath::RotateAbout(goniometer.phiAxisAtOmegaZero, goniometer.omegaAxis, pose.omega),
                   experiment::CircleAxis(Circle::Phi, pose, model.Crystal()), 1e-6);
    }
}

TEST(Instrument, AScansFrameStartsItsStepsOnAndLastsOneStep) {
    struct Case {
        Circle circle;
        double start, step;
        int index;
        double frameStart;
    };
    const Case cases[] = {{Circle::Omega, 10, 0.5, 0, 10},
                          {Circle::Omega, 10, 0.5, 3, 11.5},
                          {Circle::Phi, -30, -0.75, 4, -33},
                          {Circle::Phi, 170, 2, 10, 190}};
    for (const Case& c : cases) {
        const experiment::Scan scan{c.circle, c.start, c.step, 20, 1.5};
        const experiment::Scan frame = scan.Frame(c.index);
        EXPECT_EQ(scan.FrameStart(c.index), c.frameStart);
        EXPECT_EQ(frame, (experiment::Scan{c.circle, c.frameStart, c.step, 1, 1.5}));
    }
}

} // namespace
