#include "foundation/StopCheck.h"
#include "support/ExperimentFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using LatticeGeneratorTest = testsupport::ExperimentFixture;

const scene::Color4f Grey = scene::ToColor4f(foundation::colours::Grey);
const scene::Color4f Blue = scene::ToColor4f(foundation::colours::Blue);

struct CountCase {
    double edge; // ångström, cubic cell
    double dMin; // ångström
    std::uint32_t points;
};

class LatticeCountTest : public testsupport::ExperimentFixture,
                         public ::testing::WithParamInterface<CountCase> {};

TEST_P(LatticeCountTest, KeepsThePointsWithinTheResolutionLimitAndShowsTheCount) {
    const CountCase c = GetParam();

    GenerateThroughDialog(c.edge, c.edge, c.edge, 90, 90, 90, c.dMin);

    EXPECT_EQ(lattice.Count(), c.points);
    EXPECT_EQ(lattice.Points().size(), c.points);
    EXPECT_EQ(Spheres().Size(), c.points);
    EXPECT_EQ(cellDialog.pointCountLabel.Text(), "# R.L. Points = " + std::to_string(c.points));
    EXPECT_TRUE(lattice.Generated());
    EXPECT_TRUE(fakes.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(CubicCells, LatticeCountTest,
                         ::testing::Values(CountCase{5, 1.2, 305}, CountCase{5, 4.99, 7},
                                           CountCase{5, 5.1, 1}, CountCase{10, 1.2, 2469},
                                           CountCase{5, 200, 1}));

// A generation asked to stop leaves no lattice rather than part of one; the next one is whole.
TEST_F(LatticeGeneratorTest, AStoppedGenerationLeavesNoLattice) {
    GenerateCubicLattice(5, 1.2);
    ASSERT_EQ(lattice.Count(), 305u);
    {
        const foundation::StopCheckScope stop([] { return true; });
        EXPECT_THROW(GenerateCubicLattice(10, 1.2), foundation::WorkStopped);
    }
    EXPECT_EQ(lattice.Count(), 0u);
    EXPECT_EQ(Spheres().Size(), 0u);
    EXPECT_FALSE(lattice.Generated());

    GenerateCubicLattice(10, 1.2);
    EXPECT_EQ(lattice.Count(), 2469u);
    EXPECT_TRUE(lattice.Generated());
}

TEST_F(LatticeGeneratorTest, DefaultCellKeepsTheIndicesWithinTheSphereOfSquaredRadiusSeventeen) {
    GenerateThroughDialog(5, 5, 5, 90, 90, 90, 1.2);

    for (const crystal::LatticePoint& p : lattice.Points())
        EXPECT_LE(p.H * p.H + p.K * p.K + p.L * p.L, 17);
}

TEST_F(LatticeGeneratorTest, FriedelMatesAreNeighboursWithEqualRadii) {
    GenerateThroughDialog(7, 9, 11, 80, 95, 105, 1.5);

    const auto& points = lattice.Points();
    ASSERT_EQ(points.size() % 2, 1u);
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        const crystal::LatticePoint &p = points[i], &mate = points[i + 1];
        EXPECT_TRUE(mate.H == -p.H && mate.K == -p.K && mate.L == -p.L) << "point " << i;
        const std::int32_t firstNonZero = p.H != 0 ? p.H : p.K != 0 ? p.K : p.L;
        EXPECT_LT(firstNonZero, 0) << "point " << i;
        EXPECT_EQ(Spheres().Radius(i), Spheres().Radius(i + 1)) << "point " << i;
        const scene::Vec3f a = Spheres().Position(i), b = Spheres().Position(i + 1);
        EXPECT_TRUE(a.x == -b.x && a.y == -b.y && a.z == -b.z) << "point " << i;
    }
}

TEST_F(LatticeGeneratorTest, OriginComesLastBlueWithRadiusPoint105AndTheOthersGrey) {
    GenerateThroughDialog(5, 5, 5, 90, 90, 90, 1.2);

    const std::size_t last = lattice.Points().size() - 1;
    const crystal::LatticePoint origin = lattice.Points()[last];
    EXPECT_TRUE(origin.H == 0 && origin.K == 0 && origin.L == 0);
    EXPECT_EQ(Spheres().Position(last), (scene::Vec3f{0, 0, 0}));
    EXPECT_FLOAT_EQ(Spheres().Radius(last), 0.105f);
    EXPECT_EQ(Spheres().Diffuse(last), Blue);
    for (std::size_t i = 0; i < last; ++i)
        EXPECT_EQ(Spheres().Diffuse(i), Grey) << "point " << i;
}

// Position 4·(h·a* + k·b* + l·c*); radius 0.03 + n·0.00075·f with a whole n in
// 0 … 99 and the fall-off f = 1.5·(1 − |d*|·d_min).
TEST_F(LatticeGeneratorTest, PlacesPointsAtFourSceneUnitsPerReciprocalAngstromWithFallingRadii) {
    const double dMin = 1.4;
    GenerateThroughDialog(5, 5, 7, 90, 90, 120, dMin);

    const std::size_t n = lattice.Points().size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const crystal::LatticePoint& p = lattice.Points()[i];
        const crystmath::Vec3 d = lattice.ReciprocalCell().ToCartesian(crystmath::MakeVec3(p.H, p.K, p.L));
        const scene::Vec3f position = Spheres().Position(i);
        EXPECT_FLOAT_EQ(position.x, float(4 * d.x)) << "point " << i;
        EXPECT_FLOAT_EQ(position.y, float(4 * d.y)) << "point " << i;
        EXPECT_FLOAT_EQ(position.z, float(4 * d.z)) << "point " << i;
        const double falloff = 1.5 * (1 - crystmath::VecLength(d) * dMin);
        if (falloff < 0.3) continue; // the step count is ill-determined near the limit
        const double steps = (Spheres().Radius(i) - 0.03) / (0.00075 * falloff);
        EXPECT_NEAR(steps, std::nearbyint(steps), 1e-3) << "point " << i;
        EXPECT_GE(std::nearbyint(steps), 0) << "point " << i;
        EXPECT_LE(std::nearbyint(steps), 99) << "point " << i;
    }
}

TEST_F(LatticeGeneratorTest, RegeneratingGivesTheSamePointsWithNewRadiiAndResetsTheColours) {
    GenerateThroughDialog(5, 5, 5, 90, 90, 90, 1.2);
    const std::vector<crystal::LatticePoint> first = lattice.Points();
    const std::vector<float> firstRadii(Spheres().Radii().begin(), Spheres().Radii().end());
    Spheres().SetDiffuse(0, scene::ToColor4f(foundation::colours::Red));

    cellDialog.updateButton.Click();

    ASSERT_EQ(lattice.Points().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(lattice.Points()[i].H == first[i].H && lattice.Points()[i].K == first[i].K &&
                    lattice.Points()[i].L == first[i].L);
    EXPECT_FALSE(std::ranges::equal(Spheres().Radii(), firstRadii));
    EXPECT_EQ(Spheres().Diffuse(0), Grey);
}

// The engine keeps its search grid while the lattice stays the same: a new lattice of as
// many points, each moved, must diffract from its own places, not the last lattice's.
TEST_F(LatticeGeneratorTest, ANewLatticeOfTheSameSizeDiffractsFromItsOwnPoints) {
    OpenShutter();
    SetAngles({20, 30, 0});
    GenerateCubicLattice(5, 1.2);
    const std::vector<diffraction::BeamRecord> first = engine.LastBeams();
    ASSERT_FALSE(first.empty());

    GenerateCubicLattice(5.5, 1.32); // the same indices, closer together
    ASSERT_EQ(lattice.Count(), 305u);

    const std::span<const crystmath::Vec3f> positions = std::span(lattice.Positions()).first(304);
    const std::span<const float> radii = std::span(lattice.Radii()).first(304);
    std::vector<diffraction::BeamRecord> everyPoint;
    diffraction::TraceBeams(engine.CurrentGeometry(), positions, radii, everyPoint);
    const auto pointsOf = [](const std::vector<diffraction::BeamRecord>& beams) {
        std::vector<std::size_t> points;
        for (const diffraction::BeamRecord& beam : beams)
            points.push_back(beam.point);
        return points;
    };
    EXPECT_NE(pointsOf(everyPoint), pointsOf(first));
    EXPECT_EQ(pointsOf(engine.LastBeams()), pointsOf(everyPoint));
}

TEST_F(LatticeGeneratorTest, IndicesStopAtThirtyWhateverTheCell) {
    GenerateThroughDialog(60, 5, 5, 90, 90, 90, 1.2);

    std::int32_t largest = 0;
    for (const crystal::LatticePoint& p : lattice.Points())
        largest = std::max(largest, std::abs(p.H));
    EXPECT_EQ(largest, 30);
}

TEST_F(LatticeGeneratorTest, LargestCubeOfIndicesGeneratesAndDiffracts) {
    shutter.shutterSwitch.Click();

    GenerateThroughDialog(60, 60, 60, 90, 90, 90, 1.2);

    EXPECT_EQ(lattice.Count(), 226821u);
    EXPECT_EQ(cellDialog.pointCountLabel.Text(), "# R.L. Points = 226821");
    EXPECT_EQ(Spheres().Size(), 226821u);
    EXPECT_FALSE(Beams().empty());
    EXPECT_EQ(Spheres().Diffuse(226820), Blue);
}

// The spheres read the lattice's own arrays, which a new generation refills in place.
TEST_F(LatticeGeneratorTest, ASmallerLatticeAfterALargerOneLeavesNoSphereOrColourOfTheOld) {
    GenerateThroughDialog(10, 10, 10, 90, 90, 90, 1.2);
    const std::size_t larger = lattice.Count();
    Spheres().SetDiffuse(0, scene::ToColor4f(foundation::colours::Red));

    GenerateThroughDialog(5, 5, 5, 90, 90, 90, 1.2);

    const std::size_t count = lattice.Count();
    ASSERT_LT(count, larger);
    ASSERT_EQ(Spheres().Size(), count);
    EXPECT_EQ(Spheres().Diffuses().size(), count);
    EXPECT_EQ(Spheres().HiddenFlags().size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(Spheres().Position(i), lattice.Positions()[i]) << i;
        EXPECT_EQ(Spheres().Radius(i), lattice.Radii()[i]) << i;
        EXPECT_EQ(Spheres().Diffuse(i), i + 1 == count ? Blue : Grey) << i;
    }
}

struct VisibilityCase {
    bool shutterOpen;
    bool alwaysVisible;
};

class LatticeVisibilityTest : public testsupport::ExperimentFixture,
                              public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(LatticeVisibilityTest, NewLatticeIsShownWhileTheShutterIsOpenOrAlwaysVisibleIsTicked) {
    const VisibilityCase c = GetParam();
    if (c.shutterOpen) shutter.shutterSwitch.Click();
    cellDialog.alwaysVisible.SetChecked(c.alwaysVisible);
    in.latticeCube->SetVisible(!(c.shutterOpen || c.alwaysVisible));

    cellDialog.updateButton.Click();

    EXPECT_EQ(in.latticeCube->Visible(), c.shutterOpen || c.alwaysVisible);
}

INSTANTIATE_TEST_SUITE_P(States, LatticeVisibilityTest,
                         ::testing::Values(VisibilityCase{false, false}, VisibilityCase{false, true},
                                           VisibilityCase{true, false}, VisibilityCase{true, true}));

TEST_F(LatticeGeneratorTest, NewLatticeTurnsWithTheCrystal) {
    SetAngles({0, -65, 0});

    GenerateThroughDialog(5, 5, 5, 90, 90, 90, 1.2);

    const scene::Vec3f up = in.latticeCube->WorldUp(), crystalUp = in.crystal->WorldUp();
    EXPECT_NEAR(up.x, crystalUp.x, 1e-6);
    EXPECT_NEAR(up.y, crystalUp.y, 1e-6);
    EXPECT_NEAR(up.z, crystalUp.z, 1e-6);
}

// A refused press changes nothing: same points, same label, one message.
class LatticeRefusalTest : public testsupport::ExperimentFixture {
protected:
    void SetUp() override {
        GenerateThroughDialog(5, 5, 5, 90, 90, 90, 1.2);
        fakes.messages.shown.clear();
    }
    void ExpectRefused(toolkit::MessageKind kind, const std::string& caption, const std::string& text) {
        cellDialog.updateButton.Click();
        ASSERT_EQ(fakes.messages.shown.size(), 1u);
        EXPECT_EQ(fakes.messages.shown[0].kind, kind);
        EXPECT_EQ(fakes.messages.shown[0].caption, caption);
        EXPECT_EQ(fakes.messages.shown[0].text, text);
        EXPECT_EQ(lattice.Count(), 305u);
        EXPECT_EQ(Spheres().Size(), 305u);
        EXPECT_EQ(cellDialog.pointCountLabel.Text(), "# R.L. Points = 305");
    }
};

TEST_F(LatticeRefusalTest, FlatCell) {
    cellDialog.alphaField.SetValue(60);
    cellDialog.betaField.SetValue(60);
    cellDialog.gammaField.SetValue(120);
    ExpectRefused(toolkit::MessageKind::Warning, "Invalid Input!", "These angles do not form a unit cell.");
}

TEST_F(LatticeRefusalTest, ImpossibleCell) {
    cellDialog.alphaField.SetValue(60);
    cellDialog.betaField.SetValue(60);
    cellDialog.gammaField.SetValue(130);
    ExpectRefused(toolkit::MessageKind::Warning, "Invalid Input!", "These angles do not form a unit cell.");
}

TEST_F(LatticeRefusalTest, ZeroResolutionLimit) {
    cellDialog.resolutionField.SetValue(0);
    ExpectRefused(toolkit::MessageKind::Warning, "Invalid Input!",
                  "Enter a resolution limit greater than 0 Angstroms.");
}

TEST_F(LatticeRefusalTest, NegativeResolutionLimit) {
    cellDialog.resolutionField.SetValue(-1);
    ExpectRefused(toolkit::MessageKind::Warning, "Invalid Input!",
                  "Enter a resolution limit greater than 0 Angstroms.");
}

TEST_F(LatticeRefusalTest, ResolutionLimitThatIsNoNumber) {
    cellDialog.resolutionField.SetText("abc");
    ExpectRefused(toolkit::MessageKind::Error, toolkit::ApplicationTitle,
                  "'abc' is not a valid floating point value");
}

} // namespace
