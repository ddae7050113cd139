#include "support/Expectations.h"
#include "support/ExperimentFixture.h"

#include "crystmath/DegreeTrig.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <span>

namespace {

using scene::Vec3d;
using scene::Vec3f;
using testsupport::ExperimentFixture;

const foundation::Rgb White = foundation::colours::White;
const scene::Color4f Red = scene::ToColor4f(foundation::colours::Red);
const scene::Color4f Green = scene::ToColor4f(foundation::colours::Green);
const scene::Color4f Grey = scene::ToColor4f(foundation::colours::Grey);
const scene::Color4f Blue = scene::ToColor4f(foundation::colours::Blue);

// A beam direction in the instrument frame at this azimuth and elevation (degrees).
Vec3d Direction(double azimuth, double elevation) {
    const double ce = crystmath::CosDeg(elevation);
    return {-ce * crystmath::CosDeg(azimuth), crystmath::SinDeg(elevation), ce * crystmath::SinDeg(azimuth)};
}

double Length(Vec3f v) {
    return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
}

using DiffractionEngineTest = ExperimentFixture;

struct ShellCase {
    float scale;
    float offset; // along x from the lattice origin, in LatticeCube units
    bool reflects;
};

class ShellBoundsTest : public ExperimentFixture, public ::testing::WithParamInterface<ShellCase> {};

// With the lattice's axes along the instrument's, r = 0.125 and the sums below are
// exact in single precision, so the point sits exactly on the bound where the offset is ±r.
TEST_P(ShellBoundsTest, OnlyPointsStrictlyInsideTheShellReflect) {
    const ShellCase c = GetParam();
    diffraction::PassGeometry g = engine.CurrentGeometry();
    g.ewaldScale = c.scale;
    g.latticeToWorld =
        crystmath::PlacedFrame({-c.scale * EwaldRadius(), 0, 0}, {}, {c.scale, c.scale, c.scale});
    const Vec3f point{c.offset, 0, 0};
    const float radius = 0.125f;
    std::vector<diffraction::BeamRecord> beams;

    diffraction::TraceBeams(g, std::span(&point, 1), std::span(&radius, 1), beams);

    EXPECT_EQ(beams.size(), c.reflects ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Bounds, ShellBoundsTest,
                         ::testing::Values(ShellCase{1, 0.125f, false}, ShellCase{1, -0.125f, false},
                                           ShellCase{1, 0.0625f, true}, ShellCase{1, -0.0625f, true},
                                           ShellCase{1, 0, true}, ShellCase{2, 0.125f, false},
                                           ShellCase{2, -0.125f, false}, ShellCase{2, 0.0625f, true}));

struct SpotCase {
    float radius;
    int strength;
    int frameSlider;
    int spotRadius;  // pixels
    float beamWidth; // pixels
};

class SpotSizeTest : public ExperimentFixture, public ::testing::WithParamInterface<SpotCase> {};

// A point centred on the sphere along the direct beam: its beam runs along the
// arm at 2θ = 0 and its spot is centred in the frame.
TEST_P(SpotSizeTest, SpotRadiusAndBeamWidthFollowRadiusIntensityAndFrameSize) {
    const SpotCase c = GetParam();
    OpenShutter();
    PlacePoints({{{0, 0, 0}, c.radius}});
    frameImage.frameSizeSlider.SetPosition(c.frameSlider);
    shutter.intensitySlider.SetPosition(c.strength);

    ASSERT_EQ(Beams().size(), 1u);
    EXPECT_NEAR(Beams()[0].Width, c.beamWidth, 1e-4);
    const foundation::RgbImage& image = detectorFrame.Canvas().Image();
    const int centre = detectorFrame.Size() / 2, k = c.spotRadius;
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

TEST_F(DiffractionEngineTest, BeamAlongTheArmAtTwoThetaThirtyLandsInTheFrameCentre) {
    SetAngles({30, 0, 0});
    OpenShutter();
    PlacePoints({{OnEwaldSphere(Direction(30, 0)), 0.1f}});

    engine.UpdateReflections();

    ASSERT_EQ(engine.LastBeams().size(), 1u);
    EXPECT_NEAR(engine.LastBeams()[0].Azimuth(), 30.0, 1e-4);
    EXPECT_NEAR(engine.LastBeams()[0].Elevation(), 0.0, 1e-4);
    const foundation::RgbImage& image = detectorFrame.Canvas().Image();
    EXPECT_EQ(image.At(300, 300), White);
    EXPECT_EQ(image.At(306, 300), White);
    EXPECT_EQ(image.At(294, 300), White);
    EXPECT_NE(image.At(307, 300), White);
    EXPECT_NE(image.At(293, 300), White);
    ASSERT_EQ(Beams().size(), 1u);
    EXPECT_EQ(Beams()[0].Colour, Green);
    EXPECT_NEAR(Length(Beams()[0].B), DetectedBeamLength(), 1e-5);
    EXPECT_EQ(Spheres().Diffuse(0), Red);
}

TEST_F(DiffractionEngineTest, BeamMissingTheDetectorRunsFortyUnits) {
    OpenShutter();
    PlacePoints({{OnEwaldSphere(Direction(90, 0)), 0.1f}});

    engine.UpdateReflections();

    ASSERT_EQ(Beams().size(), 1u);
    EXPECT_EQ(Beams()[0].Colour, Red);
    EXPECT_NEAR(Length(Beams()[0].B), 40.0, 1e-5);
    EXPECT_EQ(Spheres().Diffuse(0), Grey);
}

struct PassCondition {
    bool shutterOpen;
    bool generated;
};

class OriginColourTest : public ExperimentFixture, public ::testing::WithParamInterface<PassCondition> {};

TEST_P(OriginColourTest, OriginTurnsBlueAndOnlyAnOpenShutterOnAGeneratedLatticeMakesBeams) {
    const PassCondition c = GetParam();
    if (c.shutterOpen) OpenShutter();
    PlacePoints({{{0, 0, 0}, 0.1f}}, c.generated);
    engine.UpdateReflections();
    Spheres().SetDiffuse(1, Red);

    engine.UpdateReflections();

    EXPECT_EQ(Spheres().Diffuse(1), Blue);
    EXPECT_EQ(engine.LastBeams().size(), c.shutterOpen && c.generated ? 1u : 0u);
    EXPECT_EQ(Beams().size(), engine.LastBeams().size());
}

INSTANTIATE_TEST_SUITE_P(Conditions, OriginColourTest,
                         ::testing::Values(PassCondition{false, false}, PassCondition{false, true},
                                           PassCondition{true, false}, PassCondition{true, true}));

TEST_F(DiffractionEngineTest, OnlyDetectedReflectionsDropsTheBeamsThatMissTheFrame) {
    OpenShutter();
    PlacePoints({{OnEwaldSphere(Direction(0, 0)), 0.1f}, {OnEwaldSphere(Direction(0, 45)), 0.1f}});

    engine.UpdateReflections();
    ASSERT_EQ(Beams().size(), 2u);
    EXPECT_EQ(Beams()[0].Colour, Green);
    EXPECT_EQ(Beams()[1].Colour, Red);

    SetDisplay(1, true);
    engine.UpdateReflections();
    ASSERT_EQ(Beams().size(), 1u);
    EXPECT_EQ(Beams()[0].Colour, Green);
    EXPECT_EQ(Spheres().Diffuse(0), Red);
    EXPECT_EQ(Spheres().Diffuse(1), Grey);
}

struct EdgeCase {
    const char* name;
    double azimuth, elevation; // degrees; inside the frame's half angle of about 32.005
};

class FrameEdgeTest : public ExperimentFixture, public ::testing::WithParamInterface<EdgeCase> {};

// The beam falls on the frame, but its row or column rounds to 0 or FrameSize.
TEST_P(FrameEdgeTest, BeamOnTheFrameEdgeLeavesNoSpotButCountsAsDetected) {
    const EdgeCase c = GetParam();
    OpenShutter();
    PlacePoints({{OnEwaldSphere(Direction(c.azimuth, c.elevation)), 0.1f}});

    engine.UpdateReflections();

    EXPECT_EQ(WhitePixels(), 0);
    EXPECT_EQ(Spheres().Diffuse(0), Red);
    ASSERT_EQ(Beams().size(), 1u);
    EXPECT_EQ(Beams()[0].Colour, Green);
}

INSTANTIATE_TEST_SUITE_P(Edges, FrameEdgeTest,
                         ::testing::Values(EdgeCase{"Column0", 31.99, 0},
                                           EdgeCase{"ColumnFrameSize", -31.99, 0}, EdgeCase{"Row0", 0, 31.99},
                                           EdgeCase{"RowFrameSize", 0, -31.99}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiffractionEngineTest, EachPassThatChangesTheBitmapRefreshesTheWindowOnce) {
    int copies = 0;
    frameImage.window.Refreshed().Connect([&](bool immediate) { copies += immediate; });
    OpenShutter();
    PlacePoints({{OnEwaldSphere(Direction(0, 0)), 0.1f},
                 {OnEwaldSphere(Direction(10, 10)), 0.1f},
                 {OnEwaldSphere(Direction(0, 60)), 0.1f}});

    copies = 0;
    engine.UpdateReflections();
    EXPECT_EQ(copies, 1) << "two spots and an erase";

    shutter.keepShutterOpen.SetChecked(true);
    copies = 0;
    engine.UpdateReflections();
    EXPECT_EQ(copies, 1) << "two spots";

    PlacePoints({{OnEwaldSphere(Direction(0, 60)), 0.1f}});
    copies = 0;
    engine.UpdateReflections();
    EXPECT_EQ(copies, 0) << "neither an erase nor a spot";
}

TEST_F(DiffractionEngineTest, PassWithoutLatticeOnlyErasesTheFrame) {
    detectorFrame.Canvas().DrawSpot(100, 100, 3);

    engine.UpdateReflections();

    EXPECT_EQ(WhitePixels(), 0);
    EXPECT_TRUE(Beams().empty());
}

TEST_F(DiffractionEngineTest, KeepShutterOpenAccumulatesTheSpotsOfEveryPosition) {
    GenerateCubicLattice(5, 1.2);
    shutter.shutterSwitch.Click();
    const auto stepOmega = [&](int angle) {
        SetAngles({0, static_cast<double>(angle), 0});
        engine.UpdateReflections();
    };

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

    frameImage.ClearFrame();
    shutter.keepShutterOpen.SetChecked(true);
    for (int angle = 0; angle <= 60; angle += 3)
        stepOmega(angle);

    EXPECT_NE(lastStill, *exposures) << "the sweep should record spots at more than one position";
    EXPECT_EQ(detectorFrame.Canvas().Image(), *exposures);
}

TEST_F(DiffractionEngineTest, IntensityChangesOnlySpotSizesAndBeamWidths) {
    GenerateCubicLattice(5, 1.2);
    shutter.shutterSwitch.Click();
    SetAngles({0, 25, 0});
    shutter.intensitySlider.SetPosition(60);
    const std::vector<scene::LineSegment> before = Beams();
    const std::vector<scene::Color4f> coloursBefore = Spheres().Diffuses();

    shutter.intensitySlider.SetPosition(120);

    ASSERT_FALSE(before.empty());
    ASSERT_EQ(Beams().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Beams()[i].B, before[i].B);
        EXPECT_EQ(Beams()[i].Colour, before[i].Colour);
        EXPECT_FLOAT_EQ(Beams()[i].Width, 2 * before[i].Width);
    }
    EXPECT_EQ(Spheres().Diffuses(), coloursBefore);
}

TEST_F(DiffractionEngineTest, ResetReflectionColorsRemovesBeamsAndGreysThePoints) {
    OpenShutter();
    PlacePoints({{OnEwaldSphere(Direction(0, 0)), 0.1f}, {OnEwaldSphere(Direction(5, 0)), 0.1f}});
    engine.UpdateReflections();
    ASSERT_EQ(Spheres().Diffuse(0), Red);

    engine.ResetReflectionColors();

    EXPECT_TRUE(Beams().empty());
    EXPECT_THAT(Spheres().Diffuses(), ::testing::ElementsAre(Grey, Grey, Blue));
}

TEST_F(DiffractionEngineTest, TheDrawnLatticeTakesTheCrystalsWorldOrientation) {
    in.instrumentRoot->RotateAboutWorldAxes(20, -35, 10);
    const Vec3f position = in.latticeCube->Position();

    SetAngles({0, 40, -70});

    const Vec3f up = in.latticeCube->WorldUp(), crystalUp = in.crystal->WorldUp();
    const Vec3f direction = in.latticeCube->WorldDirection(), crystalDirection = in.crystal->WorldDirection();
    testsupport::ExpectNear(up, crystalUp, 1e-6);
    testsupport::ExpectNear(direction, crystalDirection, 1e-6);
    EXPECT_EQ(in.latticeCube->Position(), position);
}

} // namespace
