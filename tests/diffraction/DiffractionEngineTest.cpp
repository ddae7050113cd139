/*
 * Runs the engine on hand-placed points and small cubic lattices, and checks the beams, the
 * recorded flags and the frame's pixels that come out. Most cases set the angles and the shutter,
 * place points on the Ewald sphere in a chosen direction, run a pass and read the results. The
 * shell bounds are tested on the kernel directly with a geometry taken from the engine. State
 * outlives a pass: recorded points last until they are reset, and spots last while the shutter is
 * kept open, so the order of the setup calls matters.
 */
#include "support/LabFixture.h"

#include "crystmath/DegreeTrig.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <span>

namespace {

using crystmath::Vec3d;
using crystmath::Vec3f;
using testsupport::LabFixture;

const foundation::Rgb White = foundation::colours::White;

// A beam direction in the instrument frame at this azimuth and elevation (degrees).
Vec3d Direction(double azimuth, double elevation) {
    // Azimuth 0 is the direct beam along -x, giving {-1, 0, 0}, and azimuth 90 gives {0, 0, 1}.
    // The cosine of the elevation shortens the horizontal part so that the length stays 1.
    const double ce = crystmath::CosDeg(elevation);
    return {-ce * crystmath::CosDeg(azimuth), crystmath::SinDeg(elevation), ce * crystmath::SinDeg(azimuth)};
}

double Length(Vec3f v) {
    return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
}

using DiffractionEngineTest = LabFixture;

// One point against the shell of radius 0.125 about the sphere. An offset of ±0.125 is on a bound
// and must not reflect; ±0.0625 is halfway in and must.
struct ShellCase {
    float scale;
    float offset; // along x from the lattice origin, in lattice units
    bool reflects;
};

class ShellBoundsTest : public LabFixture, public ::testing::WithParamInterface<ShellCase> {};

// With the lattice's axes along the instrument's, r = 0.125 and the sums below are
// exact in single precision, so the point sits exactly on the bound where the offset is ±r.
TEST_P(ShellBoundsTest, OnlyPointsStrictlyInsideTheShellReflect) {
    const ShellCase c = GetParam();
    diffraction::PassGeometry g = engine.CurrentGeometry();
    g.ewaldScale = c.scale;
    // The lattice's origin goes onto the scaled sphere, so the point's distance from the centre is
    // scale · (R - offset), against bounds of scale · (R ± r). Scaling both alike is why the same
    // offsets decide at scale 2.
    g.latticeToWorld =
        crystmath::PlacedFrame({-c.scale * EwaldRadius(), 0, 0}, {}, {c.scale, c.scale, c.scale});
    const Vec3f point{c.offset, 0, 0};
    const float radius = 0.125f;
    std::vector<diffraction::BeamRecord> beams;

    // Calling the kernel directly goes round the engine's pass, so the shutter need not be opened
    // for a beam to appear.
    diffraction::TraceBeams(g, std::span(&point, 1), std::span(&radius, 1), beams);

    EXPECT_EQ(beams.size(), c.reflects ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Bounds, ShellBoundsTest,
                         ::testing::Values(ShellCase{1, 0.125f, false}, ShellCase{1, -0.125f, false},
                                           ShellCase{1, 0.0625f, true}, ShellCase{1, -0.0625f, true},
                                           ShellCase{1, 0, true}, ShellCase{2, 0.125f, false},
                                           ShellCase{2, -0.125f, false}, ShellCase{2, 0.0625f, true}));

// The spot radius is radius · strength · frame size / 600, rounded, and the width is 10 · radius²
// · strength, both at full weight. For radius 0.03 and strength 60 on a 600-pixel frame that is
// 1.8, so 2 pixels, and 0.54. Halving the frame halves the spot but not the beam.
struct SpotCase {
    float radius;
    int strength;
    int frameSlider;
    int spotRadius;  // pixels
    float beamWidth; // pixels
};

class SpotSizeTest : public LabFixture, public ::testing::WithParamInterface<SpotCase> {};

// A point centred on the sphere along the direct beam: its beam runs along the
// arm at 2θ = 0 and its spot is centred in the frame.
TEST_P(SpotSizeTest, SpotRadiusAndBeamWidthFollowRadiusIntensityAndFrameSize) {
    const SpotCase c = GetParam();
    OpenShutter();
    PlacePoints({{{0, 0, 0}, c.radius}});
    lab.SetFrameSize(c.frameSlider);
    // No explicit pass follows: setting the intensity runs one, and the width read below already
    // depends on the new strength.
    lab.SetIntensity(c.strength);

    ASSERT_EQ(engine.LastBeams().size(), 1u);
    EXPECT_NEAR(engine.LastBeams()[0].width, c.beamWidth, 1e-4);
    const foundation::RgbImage& image = detectorFrame.Canvas().Image();
    const int centre = detectorFrame.Size() / 2, k = c.spotRadius;
    // The outermost pixel on each of the four arms is white and the next one is not, which pins
    // down both the radius and the centre of the disc.
    EXPECT_EQ(image.At(centre + k, centre), White);
    EXPECT_EQ(image.At(centre - k, centre), White);
    EXPECT_EQ(image.At(centre, centre + k), White);
    EXPECT_EQ(image.At(centre, centre - k), White);
    EXPECT_NE(image.At(centre + k + 1, centre), White);
    EXPECT_NE(image.At(centre - k - 1, centre), White);
    EXPECT_NE(image.At(centre, centre + k + 1), White);
    EXPECT_NE(image.At(centre, centre - k - 1), White);
}

INSTANTIATE_TEST_SUITE_P(Examples, SpotSizeTest,
                         ::testing::Values(SpotCase{0.1f, 60, 6, 6, 6.0f}, SpotCase{0.03f, 60, 6, 2, 0.54f},
                                           SpotCase{0.1f, 60, 3, 3, 6.0f},
                                           SpotCase{0.1f, 140, 6, 14, 14.0f}));

// A beam on the frame is drawn green and records its point, drawn red; one that misses
// is drawn red and records nothing.
TEST_F(DiffractionEngineTest, BeamAlongTheArmAtTwoThetaThirtyLandsInTheFrameCentre) {
    SetAngles({30, 0, 0});
    OpenShutter();
    // The beam's azimuth equals 2θ, so its offset from the arm is zero and the spot falls at 0.5 ·
    // 600 = 300 in both row and column, with radius 0.1 · 60 = 6.
    PlacePoints({{OnEwaldSphere(Direction(30, 0)), 0.1f}});

    engine.UpdateReflections();

    ASSERT_EQ(engine.LastBeams().size(), 1u);
    const diffraction::BeamRecord& beam = engine.LastBeams()[0];
    EXPECT_NEAR(beam.Azimuth(), 30.0, 1e-4);
    EXPECT_NEAR(beam.Elevation(), 0.0, 1e-4);
    const foundation::RgbImage& image = detectorFrame.Canvas().Image();
    EXPECT_EQ(image.At(300, 300), White);
    EXPECT_EQ(image.At(306, 300), White);
    EXPECT_EQ(image.At(294, 300), White);
    EXPECT_NE(image.At(307, 300), White);
    EXPECT_NE(image.At(293, 300), White);
    EXPECT_TRUE(beam.onFrame);
    EXPECT_NEAR(Length(beam.end), DetectedBeamLength(), 1e-5);
    EXPECT_TRUE(engine.Recorded(0));
}

TEST_F(DiffractionEngineTest, BeamMissingTheDetectorRunsFortyUnits) {
    OpenShutter();
    // At 90° from an arm at rest the beam is outside the detector's half angle, so it gets the
    // fixed length instead of DetectedBeamLength().
    PlacePoints({{OnEwaldSphere(Direction(90, 0)), 0.1f}});

    engine.UpdateReflections();

    ASSERT_EQ(engine.LastBeams().size(), 1u);
    EXPECT_FALSE(engine.LastBeams()[0].onFrame);
    EXPECT_NEAR(Length(engine.LastBeams()[0].end), 40.0, 1e-5);
    EXPECT_FALSE(engine.Recorded(0));
}

struct PassCondition {
    bool shutterOpen;
    bool generated;
};

class OriginTest : public LabFixture, public ::testing::WithParamInterface<PassCondition> {};

// The origin, which lies on the sphere, is drawn blue after every pass: it is never recorded.
TEST_P(OriginTest, OriginIsNeverRecordedAndOnlyAnOpenShutterOnAGeneratedLatticeMakesBeams) {
    const PassCondition c = GetParam();
    if (c.shutterOpen) OpenShutter();
    PlacePoints({{{0, 0, 0}, 0.1f}}, c.generated);

    engine.UpdateReflections();

    // The fixture puts the origin after the placed points, here at index 1. Point 0 has the same
    // coordinates, so only its place in the arrays keeps the origin from reflecting.
    EXPECT_FALSE(engine.Recorded(1));
    EXPECT_EQ(engine.Recorded(0), c.shutterOpen && c.generated);
    EXPECT_EQ(engine.LastBeams().size(), c.shutterOpen && c.generated ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Conditions, OriginTest,
                         ::testing::Values(PassCondition{false, false}, PassCondition{false, true},
                                           PassCondition{true, false}, PassCondition{true, true}));

TEST_F(DiffractionEngineTest, OnlyDetectedReflectionsDropsTheBeamsThatMissTheFrame) {
    OpenShutter();
    // Elevation 45° exceeds the frame's half angle of about 32°, so the second beam misses.
    PlacePoints({{OnEwaldSphere(Direction(0, 0)), 0.1f}, {OnEwaldSphere(Direction(0, 45)), 0.1f}});

    engine.UpdateReflections();
    ASSERT_EQ(engine.LastBeams().size(), 2u);
    EXPECT_TRUE(engine.LastBeams()[0].onFrame);
    EXPECT_FALSE(engine.LastBeams()[1].onFrame);

    SetDisplay(1, true);
    engine.UpdateReflections();
    ASSERT_EQ(engine.LastBeams().size(), 1u);
    // Dropped beams leave no gap in the list, so a beam must be matched to its lattice point by
    // this index and not by its position.
    EXPECT_EQ(engine.LastBeams()[0].point, 0u);
    EXPECT_TRUE(engine.LastBeams()[0].onFrame);
    EXPECT_TRUE(engine.Recorded(0));
    EXPECT_FALSE(engine.Recorded(1));
}

// Angles just inside the half angle. At 31.99° the offset is 5 · tan(31.99°) ≈ 3.1231, so the
// pixel is (3.125 - 3.1231) / 6.25 · 600 ≈ 0.18 and rounds to 0; at -31.99° it is about 599.82 and
// rounds to 600.
struct EdgeCase {
    const char* name;
    double azimuth, elevation; // degrees; inside the frame's half angle of about 32.005
};

class FrameEdgeTest : public LabFixture, public ::testing::WithParamInterface<EdgeCase> {};

// The beam falls on the frame, but its row or column rounds to 0 or FrameSize.
TEST_P(FrameEdgeTest, BeamOnTheFrameEdgeLeavesNoSpotButCountsAsDetected) {
    const EdgeCase c = GetParam();
    OpenShutter();
    PlacePoints({{OnEwaldSphere(Direction(c.azimuth, c.elevation)), 0.1f}});

    engine.UpdateReflections();

    EXPECT_EQ(WhitePixels(), 0);
    EXPECT_TRUE(engine.Recorded(0));
    ASSERT_EQ(engine.LastBeams().size(), 1u);
    EXPECT_TRUE(engine.LastBeams()[0].onFrame);
}

INSTANTIATE_TEST_SUITE_P(Edges, FrameEdgeTest,
                         ::testing::Values(EdgeCase{"Column0", 31.99, 0},
                                           EdgeCase{"ColumnFrameSize", -31.99, 0}, EdgeCase{"Row0", 0, 31.99},
                                           EdgeCase{"RowFrameSize", 0, -31.99}),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame window copies the bitmap whenever the frame asks to be shown.
TEST_F(DiffractionEngineTest, EachPassThatChangesTheBitmapShowsTheFrameOnce) {
    int shown = 0;
    detectorFrame.Shown().Connect([&] { ++shown; });
    OpenShutter();
    PlacePoints({{OnEwaldSphere(Direction(0, 0)), 0.1f},
                 {OnEwaldSphere(Direction(10, 10)), 0.1f},
                 {OnEwaldSphere(Direction(0, 60)), 0.1f}});

    // Zeroed right before each pass, so that showings caused by the setup calls are not counted.
    shown = 0;
    engine.UpdateReflections();
    EXPECT_EQ(shown, 1) << "two spots and an erase";

    lab.SetKeepShutterOpen(true);
    shown = 0;
    engine.UpdateReflections();
    EXPECT_EQ(shown, 1) << "two spots";

    // The only point left reflects at elevation 60°, off the frame, and the shutter is still kept
    // open, so this pass has nothing to change in the bitmap.
    PlacePoints({{OnEwaldSphere(Direction(0, 60)), 0.1f}});
    shown = 0;
    engine.UpdateReflections();
    EXPECT_EQ(shown, 0) << "neither an erase nor a spot";
}

TEST_F(DiffractionEngineTest, PassWithoutLatticeOnlyErasesTheFrame) {
    // A spot drawn by hand, since without a lattice the pass draws none; its disappearance shows
    // that the erase took place.
    detectorFrame.Canvas().DrawSpot(100, 100, 3);

    engine.UpdateReflections();

    EXPECT_EQ(WhitePixels(), 0);
    EXPECT_TRUE(engine.LastBeams().empty());
}

TEST_F(DiffractionEngineTest, KeepShutterOpenAccumulatesTheSpotsOfEveryPosition) {
    GenerateCubicLattice(5, 1.2);
    OpenShutter();
    const auto stepOmega = [&](int angle) {
        SetAngles({0, static_cast<double>(angle), 0});
        engine.UpdateReflections();
    };

    // The union of the separate exposures: the first still supplies the erased background, and
    // each later one adds its white pixels. This is what a sweep without erasing must leave,
    // whatever the order of the spots.
    std::optional<foundation::RgbImage> exposures;
    for (int angle = 0; angle <= 60; angle += 3) {
        stepOmega(angle);
        const foundation::RgbImage still = detectorFrame.Canvas().Image();
        if (!exposures) exposures = still;
        for (int y = 0; y < still.Height(); ++y)
            for (int x = 0; x < still.Width(); ++x)
                if (still.At(x, y) == White) exposures->Set(x, y, White);
    }
    const foundation::RgbImage lastStill = detectorFrame.Canvas().Image();

    // The frame still holds the spots of the last position, so it is cleared before erasing is
    // switched off; otherwise the sweep would not start from a blank frame.
    lab.ClearFrame();
    lab.SetKeepShutterOpen(true);
    for (int angle = 0; angle <= 60; angle += 3)
        stepOmega(angle);

    EXPECT_NE(lastStill, *exposures) << "the sweep should record spots at more than one position";
    EXPECT_EQ(detectorFrame.Canvas().Image(), *exposures);
}

TEST_F(DiffractionEngineTest, IntensityChangesOnlySpotSizesAndBeamWidths) {
    GenerateCubicLattice(5, 1.2);
    OpenShutter();
    SetAngles({0, 25, 0});
    lab.SetIntensity(60);
    // A copy, because the pass that SetIntensity() runs replaces the engine's list.
    const std::vector<diffraction::BeamRecord> before = engine.LastBeams();
    const std::size_t recordedBefore = RecordedCount();

    lab.SetIntensity(120);

    ASSERT_FALSE(before.empty());
    ASSERT_EQ(engine.LastBeams().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const diffraction::BeamRecord& beam = engine.LastBeams()[i];
        EXPECT_EQ(beam.point, before[i].point);
        EXPECT_EQ(beam.end, before[i].end);
        EXPECT_EQ(beam.onFrame, before[i].onFrame);
        // The width is proportional to the strength, so going from 60 to 120 doubles it, while
        // direction, length and the frame test do not involve the strength.
        EXPECT_FLOAT_EQ(beam.width, 2 * before[i].width);
    }
    EXPECT_EQ(RecordedCount(), recordedBefore);
}

TEST_F(DiffractionEngineTest, ResetReflectionColorsRemovesBeamsAndForgetsTheRecordedPoints) {
    OpenShutter();
    PlacePoints({{OnEwaldSphere(Direction(0, 0)), 0.1f}, {OnEwaldSphere(Direction(5, 0)), 0.1f}});
    engine.UpdateReflections();
    // Makes sure there is a recorded point to forget; otherwise the checks after the reset would
    // hold trivially.
    ASSERT_TRUE(engine.Recorded(0));

    engine.ResetReflectionColors();

    EXPECT_TRUE(engine.LastBeams().empty());
    EXPECT_EQ(RecordedCount(), 0u);
}

} // namespace
