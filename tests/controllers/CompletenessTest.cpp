#include "foundation/StopCheck.h"
#include "planning/DrivePlanner.h"
#include "support/SimulatorFixture.h"

#include <array>
#include <set>

#include <span>

namespace {

class Completeness : public testsupport::SimulatorFixture {
protected:
    // Asked anew each time: a new lattice is classified when its counts are first asked for.
    const reflections::CompletenessTally& Tally() const { return sim.Completeness().Tally(); }
    int RedPoints() const {
        const auto& colours = in.latticeCube->Spheres()->Diffuses();
        return static_cast<int>(
            std::count(colours.begin(), colours.end(), scene::ToColor4f(foundation::colours::Red)));
    }
};

TEST_F(Completeness, FollowsEveryPassAndStartsAfreshWithResetOrANewLattice) {
    GenerateLattice(5, 5, 5, 90, 90, 90, 1.2);
    EXPECT_EQ(Tally().UniquePossible(), (static_cast<int>(lattice.Count()) - 1) / 2); // Friedel pairs
    EXPECT_EQ(Tally().UniqueRecorded(), 0);

    shutter.SetShutterOpen(true);
    const int afterOpening = Tally().UniqueRecorded();
    EXPECT_GT(afterOpening, 0);
    // A Friedel pair of red points counts once.
    EXPECT_LE(afterOpening, RedPoints());
    goniometer.Slider(Circle::Omega).SetPosition(40);
    EXPECT_GT(Tally().UniqueRecorded(), afterOpening);

    options.resetColoursButton.Click();
    EXPECT_EQ(Tally().UniqueRecorded(), 0);
    goniometer.Slider(Circle::Omega).SetPosition(41);
    EXPECT_GT(Tally().UniqueRecorded(), 0);

    GenerateLattice(6, 7, 8, 90, 90, 90, 1.5);
    EXPECT_EQ(Tally().UniquePossible(), (static_cast<int>(lattice.Count()) - 1) / 2);
    // The new lattice's own first pass is all that is recorded.
    EXPECT_EQ(Tally().UniqueRecorded(), [&] {
        reflections::CompletenessTally fresh;
        fresh.Classify(lattice, crystal::LaueMerge::FriedelPairs(), crystal::MarkedAbsent, 1.5);
        for (const diffraction::BeamRecord& beam : sim.Engine().LastBeams())
            if (beam.onFrame) fresh.RecordPoint(beam.point);
        return fresh.UniqueRecorded();
    }());
}

// A classification stopped part-way leaves nothing half-counted: the next question classifies in full.
TEST_F(Completeness, AStoppedClassificationIsDoneInFullWhenNextAsked) {
    GenerateLattice(5, 5, 5, 90, 90, 90, 1.2);
    shutter.SetShutterOpen(true);
    const int pointsRecorded = RedPoints();
    ASSERT_GT(pointsRecorded, 0);
    {
        const foundation::StopCheckScope stop([] { return true; });
        EXPECT_THROW(Tally(), foundation::WorkStopped);
    }
    EXPECT_EQ(Tally().UniquePossible(), (static_cast<int>(lattice.Count()) - 1) / 2);
    EXPECT_GT(Tally().UniqueRecorded(), 0);
    EXPECT_LE(Tally().UniqueRecorded(), pointsRecorded);
}

// The sweep's start resets the colours but keeps the record, so sweeps add up.
TEST_F(Completeness, SweepsAddToOneRecord) {
    GenerateLattice(5, 5, 5, 90, 90, 90, 1.2);
    shutter.SetShutterOpen(true);
    sweep.frameCountField.SetValue(20);
    sweep.stepField.SetValue(1.0);
    sweep.goButton.Click();
    while (sweep.Sweeping())
        sweep.sweepTimer.Tick();
    const int first = Tally().UniqueRecorded();
    sweep.omegaField.SetValue(90);
    sweep.goButton.Click();
    while (sweep.Sweeping())
        sweep.sweepTimer.Tick();
    EXPECT_GT(Tally().UniqueRecorded(), first);
}

// "New Data Set" forgets what was recorded, and only that: the red points stay.
TEST_F(Completeness, ANewDataSetStartsTheCountAfreshAndKeepsTheColours) {
    GenerateLattice(5, 5, 5, 90, 90, 90, 1.2);
    shutter.SetShutterOpen(true);
    goniometer.Slider(Circle::Omega).SetPosition(40);
    const int red = RedPoints();
    ASSERT_GT(Tally().UniqueRecorded(), 0);
    ASSERT_GT(sim.DataSet().Count(), 0u);

    sim.DataSet().Begin();
    EXPECT_EQ(Tally().UniqueRecorded(), 0);
    EXPECT_EQ(sim.DataSet().Count(), 0u);
    EXPECT_EQ(RedPoints(), red);
    goniometer.Slider(Circle::Omega).SetPosition(60);
    EXPECT_GT(Tally().UniqueRecorded(), 0);
}

// The count merges exactly the data set's reflections, whether the lattice was classified before or after
// they were recorded.
TEST_F(Completeness, CountsTheDataSetMergedUnderTheLaueGroup) {
    for (const bool askedFirst : {true, false}) {
        GenerateLattice(6, 7, 8, 90, 90, 90, 1.3);
        if (askedFirst) {
            EXPECT_EQ(Tally().UniqueRecorded(), 0);
        }
        shutter.SetShutterOpen(true);
        for (const int omega : {20, 40, 60})
            goniometer.Slider(Circle::Omega).SetPosition(omega);
        // Friedel pairs: (h k l) and (−h −k −l) are one.
        std::set<std::array<int, 3>> merged;
        for (const std::size_t point : sim.DataSet().Points()) {
            const crystal::LatticePoint& p = lattice.Points()[point];
            merged.insert(std::max(std::array{p.H, p.K, p.L}, std::array{-p.H, -p.K, -p.L}));
        }
        ASSERT_GT(merged.size(), 0u);
        EXPECT_EQ(Tally().UniqueRecorded(), static_cast<int>(merged.size())) << askedFirst;
        shutter.SetShutterOpen(false);
    }
}

// Unique means merged under the Laue group of the lattice's space group, absent reflections left out:
// a 5 Å cube to 2 Å has 80 points besides the origin.
TEST_F(Completeness, TheLatticesSpaceGroupMergesReflectionsAndLeavesOutAbsentOnes) {
    const struct {
        const char* group;
        int unique;
        const char* name;
    } cases[] = {
        {"P 1", 40, "the Laue group of P 1"},
        {"P 1 2/m 1", 26, "the Laue group of P 1 2/m 1"},
        {"P m -3 m", 6, "the Laue group of P m -3 m"},
        {"F m -3 m", 2, "the Laue group of F m -3 m"},
    };
    for (const auto& c : cases) {
        cellDialog.spaceGroupField.SetText(c.group);
        GenerateLattice(5, 5, 5, 90, 90, 90, 2);
        ASSERT_EQ(lattice.Count(), 81u) << c.group;
        EXPECT_EQ(Tally().UniquePossible(), c.unique) << c.group;
        EXPECT_EQ(sim.Completeness().SymmetryName(), c.name);
    }
}

// A hidden crystal's space group is not named; the counts stay, and the window is told to redraw.
TEST_F(Completeness, AHiddenCrystalsLaueGroupIsNotNamed) {
    cellDialog.spaceGroupField.SetText("P m -3 m");
    GenerateLattice(5, 5, 5, 90, 90, 90, 2);
    int changes = 0;
    sim.Completeness().Changed().Connect([&changes] { ++changes; });
    for (const bool hidden : {true, false}) {
        sim.SetCrystalHidden(hidden);
        EXPECT_EQ(changes, hidden ? 1 : 2);
        EXPECT_EQ(sim.Completeness().SymmetryName(),
                  hidden ? "the crystal's Laue group" : "the Laue group of P m -3 m");
        EXPECT_EQ(Tally().UniquePossible(), 6);
    }
}

// Silicon's (2 2 2) and its equivalents cancel by the atoms' positions: as ω turns they cross the
// sphere onto the frame, yet no pass gives them a beam, and they take no part in completeness.
TEST_F(Completeness, ReflectionsTheAtomsCancelNeverDiffract) {
    ASSERT_TRUE(cellDialog.LoadStructure(EWALD_EXAMPLES_DIR "/silicon.cif"));
    cellDialog.resolutionField.SetValue(1.0);
    cellDialog.updateButton.Click();
    const auto& points = lattice.Points();
    const auto is222 = [](const crystal::LatticePoint& p) {
        return std::abs(p.H) == 2 && std::abs(p.K) == 2 && std::abs(p.L) == 2;
    };
    int extinct = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].Extinct, is222(points[i])) << planning::HklText(points[i]);
        if (!points[i].Extinct) continue;
        ++extinct;
        EXPECT_FALSE(points[i].Absent);
        EXPECT_LT(*lattice.Intensity(i), 1e-20);
        EXPECT_EQ(Tally().ClassOf(i), -1);
        EXPECT_EQ(in.latticeCube->Spheres()->Diffuse(i), scene::ToColor4f(foundation::colours::DarkSlate));
    }
    EXPECT_EQ(extinct, 8);

    shutter.SetShutterOpen(true);
    goniometer.Slider(Circle::TwoTheta).SetPosition(30);
    int crossings = 0;
    for (int omega = -180; omega <= 180; ++omega) {
        goniometer.Slider(Circle::Omega).SetPosition(omega);
        std::vector<diffraction::BeamRecord> unfiltered;
        const scene::SphereBatch& spheres = *in.latticeCube->Spheres();
        diffraction::TraceBeams(sim.Engine().CurrentGeometry(),
                                std::span(spheres.Positions()).first(points.size() - 1),
                                std::span(spheres.Radii()).first(points.size() - 1), unfiltered);
        crossings += static_cast<int>(std::count_if(unfiltered.begin(), unfiltered.end(), [&](const auto& b) {
            return b.onFrame && is222(points[b.point]);
        }));
        for (const diffraction::BeamRecord& beam : sim.Engine().LastBeams())
            EXPECT_FALSE(crystal::NeverDiffracts(points[beam.point]))
                << planning::HklText(points[beam.point]);
    }
    EXPECT_GT(crossings, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].Extinct) {
            EXPECT_FALSE(sim.Engine().Recorded(i)) << planning::HklText(points[i]);
        }
    }
}

} // namespace
