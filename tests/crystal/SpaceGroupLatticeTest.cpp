#include "diffraction/DiffractionKernel.h"
#include "support/ExperimentFixture.h"
#include "support/StructureFiles.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

class SpaceGroupLatticeTest : public testsupport::ExperimentFixture {
protected:
    struct Snapshot {
        std::vector<scene::Vec3f> positions;
        std::vector<float> radii;
        std::vector<scene::Color4f> colours;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    Snapshot Take() {
        const auto positions = Spheres().Positions();
        const auto radii = Spheres().Radii();
        return {{positions.begin(), positions.end()}, {radii.begin(), radii.end()}, Spheres().Diffuses()};
    }
    std::size_t AbsentCount() const {
        return static_cast<std::size_t>(
            std::count_if(lattice.Points().begin(), lattice.Points().end(),
                          [](const crystal::LatticePoint& p) { return p.Absent; }));
    }
};

TEST_F(SpaceGroupLatticeTest, DefaultP1GivesTheLatticeOfAGenerationWithoutSpaceGroupBitForBit) {
    GenerateThroughDialog(7.1, 8.2, 9.3, 80, 95, 105, 1.5); // the dialog shows the reciprocal cell
    crystmath::UnitCell reciprocal, direct;
    reciprocal.Init(cellDialog.aStarField.Value(), cellDialog.bStarField.Value(),
                    cellDialog.cStarField.Value(), cellDialog.alphaStarField.Value(),
                    cellDialog.betaStarField.Value(), cellDialog.gammaStarField.Value());
    direct.Init(7.1, 8.2, 9.3, 80, 95, 105);
    random.SetFixedSeed(99);
    lattice.Generate(reciprocal, direct, 1.5);
    const Snapshot withoutGroup = Take();

    for (const char* symbol : {"P 1", "1"}) {
        random.SetFixedSeed(99);
        cellDialog.spaceGroupField.SetText(symbol);
        cellDialog.updateButton.Click();
        EXPECT_TRUE(Take() == withoutGroup) << symbol;
        EXPECT_EQ(AbsentCount(), 0u) << symbol;
        EXPECT_EQ(lattice.Definition().spaceGroup, "P 1");
    }
}

TEST_F(SpaceGroupLatticeTest, AbsentPointsAreDarkAtTheBaseRadiusAndNeverDiffract) {
    shutter.shutterSwitch.Click();
    cellDialog.spaceGroupField.SetText("F m -3 m");
    GenerateThroughDialog(10, 10, 10, 90, 90, 90, 1.2);
    ASSERT_TRUE(fakes.messages.shown.empty());

    const crystal::SpaceGroup group = *crystal::SpaceGroup::Find("F m -3 m");
    const auto& points = lattice.Points();
    ASSERT_EQ(points.size(), 2469u);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const crystal::LatticePoint& p = points[i];
        ASSERT_EQ(p.Absent, group.IsAbsent(p.H, p.K, p.L)) << i;
        if (!p.Absent) continue;
        EXPECT_EQ(Spheres().Radius(i), 0.03f) << i;
        EXPECT_EQ(Spheres().Diffuse(i), scene::ToColor4f(foundation::colours::DarkSlate)) << i;
    }
    EXPECT_GT(AbsentCount(), 3 * points.size() / 5);

    // The kernel alone finds beams of absent points here; the engine keeps none of them.
    std::vector<diffraction::BeamRecord> traced;
    const std::size_t origin = points.size() - 1;
    diffraction::TraceBeams(engine.CurrentGeometry(), std::span(Spheres().Positions()).first(origin),
                            std::span(Spheres().Radii()).first(origin), traced);
    ASSERT_TRUE(std::any_of(traced.begin(), traced.end(),
                            [&](const diffraction::BeamRecord& b) { return points[b.point].Absent; }));
    ASSERT_FALSE(engine.LastBeams().empty());
    for (const diffraction::BeamRecord& beam : engine.LastBeams())
        EXPECT_FALSE(points[beam.point].Absent) << beam.point;
    for (std::size_t i = 0; i < origin; ++i)
        if (points[i].Absent) {
            EXPECT_NE(Spheres().Diffuse(i), scene::ToColor4f(foundation::colours::Red)) << i;
        }
}

TEST_F(SpaceGroupLatticeTest, ShowAbsentHidesAndShowsOnlyTheAbsentPoints) {
    cellDialog.spaceGroupField.SetText("I m -3 m");
    GenerateThroughDialog(5, 5, 5, 90, 90, 90, 1.2);
    const auto hiddenMatchesAbsent = [this](bool absentHidden) {
        for (std::size_t i = 0; i < lattice.Count(); ++i)
            if (Spheres().Hidden(i) != (absentHidden && lattice.Points()[i].Absent)) return false;
        return true;
    };
    EXPECT_TRUE(hiddenMatchesAbsent(false));
    cellDialog.showAbsent.SetChecked(false);
    EXPECT_TRUE(hiddenMatchesAbsent(true));
    GenerateThroughDialog(5, 5, 5, 90, 90, 90, 1.5); // a new lattice keeps the choice
    EXPECT_TRUE(hiddenMatchesAbsent(true));
    cellDialog.showAbsent.SetChecked(true);
    EXPECT_TRUE(hiddenMatchesAbsent(false));
}

// A mystery crystal's lattice is drawn only at the points recorded, and whole again once shown.
TEST_F(SpaceGroupLatticeTest, AMysteryCrystalShowsOnlyTheRecordedPoints) {
    GenerateThroughDialog(5, 5, 5, 90, 90, 90, 1.2);
    OpenShutter();
    const auto hiddenUnlessRecorded = [this](bool mystery) {
        for (std::size_t i = 0; i < lattice.Count(); ++i)
            if (Spheres().Hidden(i) != (mystery && !engine.Recorded(i))) return false;
        return true;
    };
    std::size_t recorded = 0;
    for (std::size_t i = 0; i < lattice.Count(); ++i)
        recorded += engine.Recorded(i);
    ASSERT_GT(recorded, 0u);
    ASSERT_LT(recorded, lattice.Count());
    experiment::CrystalDefinition definition = model.Definition();
    definition.hidden = true;
    model.SetDefinition(definition);
    EXPECT_TRUE(hiddenUnlessRecorded(true));
    definition.hidden = false;
    model.SetDefinition(definition);
    EXPECT_TRUE(hiddenUnlessRecorded(false));
}

TEST_F(SpaceGroupLatticeTest, StructureSizesFollowTheAmplitudeUntilUnloaded) {
    ASSERT_TRUE(cellDialog.LoadStructure(testsupport::RockSaltPath()));
    cellDialog.resolutionField.SetValue(1.2);
    cellDialog.updateButton.Click();
    ASSERT_TRUE(fakes.messages.shown.empty());

    const auto& points = lattice.Points();
    double maxAmplitude = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        maxAmplitude = std::max(maxAmplitude, std::sqrt(*lattice.Intensity(i)));
    const double q = 1.0 / 1.2;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double amplitude = std::sqrt(*lattice.Intensity(i));
        const crystmath::Vec3 p =
            lattice.ReciprocalCell().ToCartesian(crystmath::MakeVec3(points[i].H, points[i].K, points[i].L));
        const double falloff = (q - crystmath::VecLength(p)) * 1.5 / q;
        const double expected = 0.03 + 99 * 0.00075 * amplitude / maxAmplitude * falloff;
        EXPECT_NEAR(Spheres().Radius(i), std::max(expected, 0.0), 1e-6) << i;
        if (points[i].Absent) {
            EXPECT_EQ(*lattice.Intensity(i), 0.0) << i;
        }
    }
    EXPECT_EQ(lattice.Definition().structureFile, "rock-salt.cif");
    EXPECT_EQ(lattice.Definition().spaceGroup, "F m -3 m");

    cellDialog.unloadStructureButton.Click();
    cellDialog.updateButton.Click();
    EXPECT_FALSE(lattice.Intensity(0).has_value());
    EXPECT_EQ(lattice.Definition().structureFile, "");
}

} // namespace
