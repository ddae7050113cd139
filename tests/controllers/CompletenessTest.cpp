#include "support/SimulatorFixture.h"

namespace {

class Completeness : public testsupport::SimulatorFixture {
protected:
    const engine::CompletenessTally& tally = sim.Completeness().Tally();
    int RedPoints() const {
        const auto& colours = in.latticeCube->Spheres()->Diffuses();
        return static_cast<int>(
            std::count(colours.begin(), colours.end(), scene::ToColor4f(scene::colours::Red)));
    }
};

TEST_F(Completeness, FollowsEveryPassAndStartsAfreshWithResetOrANewLattice) {
    GenerateLattice(5, 5, 5, 90, 90, 90, 1.2);
    EXPECT_EQ(tally.UniquePossible(), (static_cast<int>(lattice.Count()) - 1) / 2); // Friedel pairs
    EXPECT_EQ(tally.UniqueRecorded(), 0);

    shutter.SetShutterOpen(true);
    const int afterOpening = tally.UniqueRecorded();
    EXPECT_GT(afterOpening, 0);
    // A Friedel pair of red points counts once.
    EXPECT_LE(afterOpening, RedPoints());
    goniometer.Slider(Circle::Omega).SetPosition(40);
    EXPECT_GT(tally.UniqueRecorded(), afterOpening);

    options.resetColoursButton.Click();
    EXPECT_EQ(tally.UniqueRecorded(), 0);
    goniometer.Slider(Circle::Omega).SetPosition(41);
    EXPECT_GT(tally.UniqueRecorded(), 0);

    GenerateLattice(6, 7, 8, 90, 90, 90, 1.5);
    EXPECT_EQ(tally.UniquePossible(), (static_cast<int>(lattice.Count()) - 1) / 2);
    // The new lattice's own first pass is all that is recorded.
    EXPECT_EQ(tally.UniqueRecorded(), [&] {
        engine::CompletenessTally fresh;
        fresh.Classify(lattice, engine::LaueMerge::FriedelPairs(), engine::NoneAbsent, 1.5);
        fresh.Record(sim.Engine().LastBeams());
        return fresh.UniqueRecorded();
    }());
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
    const int first = tally.UniqueRecorded();
    sweep.omegaField.SetValue(90);
    sweep.goButton.Click();
    while (sweep.Sweeping())
        sweep.sweepTimer.Tick();
    EXPECT_GT(tally.UniqueRecorded(), first);
}

TEST_F(Completeness, ASymmetryGivenLaterReclassifiesTheLattice) {
    GenerateLattice(5, 5, 5, 90, 90, 90, 2);
    std::vector<engine::HklOperation> identityOnly = {
        engine::HklOperation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
    sim.Completeness().UseSymmetry("1", engine::LaueMerge(identityOnly), engine::NoneAbsent);
    EXPECT_EQ(tally.UniquePossible(), 80);
    EXPECT_EQ(sim.Completeness().SymmetryName(), "1");
    sim.Completeness().UseSymmetry("-1, l = 0 only", engine::LaueMerge::FriedelPairs(),
                                   [](const engine::LatticePoint& p) { return p.L != 0; });
    EXPECT_EQ(tally.UniquePossible(), 10); // the zone l = 0: (h² + k²) from 1 to 6 has 20 points
}

} // namespace
