/*
 * Checks the reciprocal lattice that the fixture generates: how many points a cell and a
 * resolution limit give, their order, positions and radii, and what a stopped, repeated or
 * differently sized generation leaves behind. Defining a crystal through the shared fixture fills
 * the lattice, and the engine diffracts from its positions and radii. The lattice's arrays run in
 * parallel, so one index names the same point in Points, Positions, Radii and the engine's record.
 * Friedel mates fill indices 2n and 2n + 1 and the origin takes the last one, so loops over i + 1
 * < size leave the origin out.
 */
#include "foundation/StopCheck.h"
#include "support/LabFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using LatticeGeneratorTest = testsupport::LabFixture;

// For these cubic cells |d*| = √(h² + k² + l²)/edge, and a point is kept while h² + k² + l² ≤
// (edge/dMin)². An edge of 5 with dMin 1.2 gives 17.36, so sums up to 17 count: 305 points, the
// origin among them.
struct CountCase {
    double edge; // ångström, cubic cell
    double dMin; // ångström
    std::uint32_t points;
};

class LatticeCountTest : public testsupport::LabFixture, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LatticeCountTest, KeepsThePointsWithinTheResolutionLimit) {
    const CountCase c = GetParam();

    DefineCrystal({c.edge, c.edge, c.edge, 90, 90, 90}, c.dMin);

    EXPECT_EQ(lattice.Count(), c.points);
    EXPECT_EQ(lattice.Points().size(), c.points);
    EXPECT_EQ(lattice.Positions().size(), c.points);
    EXPECT_EQ(lattice.Radii().size(), c.points);
    EXPECT_TRUE(lattice.Generated());
}

// A limit of 4.99 gives (5/4.99)² ≈ 1.004, which admits the six points with a single index of ±1
// beside the origin. At 5.1 the value falls to about 0.96 and the origin is left alone, yet that
// still counts as a generated lattice.
INSTANTIATE_TEST_SUITE_P(CubicCells, LatticeCountTest,
                         ::testing::Values(CountCase{5, 1.2, 305}, CountCase{5, 4.99, 7},
                                           CountCase{5, 5.1, 1}, CountCase{10, 1.2, 2469},
                                           CountCase{5, 200, 1}));

// A generation asked to stop leaves no lattice rather than part of one; the next one is whole.
TEST_F(LatticeGeneratorTest, AStoppedGenerationLeavesNoLattice) {
    // A whole lattice has to exist first; otherwise the zero count below would also hold if the
    // stopped run had merely left an empty lattice untouched.
    GenerateCubicLattice(5, 1.2);
    ASSERT_EQ(lattice.Count(), 305u);
    {
        // The check answers true whenever it is asked, so the generation throws at its first look.
        // The braces end the scope before the next generation, which must run to its end.
        const foundation::StopCheckScope stop([] { return true; });
        EXPECT_THROW(GenerateCubicLattice(10, 1.2), foundation::WorkStopped);
    }
    EXPECT_EQ(lattice.Count(), 0u);
    EXPECT_TRUE(lattice.Positions().empty());
    EXPECT_TRUE(lattice.Radii().empty());
    EXPECT_FALSE(lattice.Generated());

    GenerateCubicLattice(10, 1.2);
    EXPECT_EQ(lattice.Count(), 2469u);
    EXPECT_TRUE(lattice.Generated());
}

TEST_F(LatticeGeneratorTest, DefaultCellKeepsTheIndicesWithinTheSphereOfSquaredRadiusSeventeen) {
    DefineCrystal({5, 5, 5, 90, 90, 90}, 1.2);

    // (5/1.2)² = 17.36 and the sums are whole, so 17 is the largest that fits: (4, 1, 0) gives 17
    // and stays, (3, 3, 0) gives 18 and goes.
    for (const crystal::LatticePoint& p : lattice.Points())
        EXPECT_LE(p.H * p.H + p.K * p.K + p.L * p.L, 17);
}

TEST_F(LatticeGeneratorTest, FriedelMatesAreNeighboursWithEqualRadii) {
    DefineCrystal({7, 9, 11, 80, 95, 105}, 1.5);

    const auto& points = lattice.Points();
    // Pairs plus the single origin make an odd count, and the loop then ends before the origin,
    // which has no mate.
    ASSERT_EQ(points.size() % 2, 1u);
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        const crystal::LatticePoint &p = points[i], &mate = points[i + 1];
        EXPECT_TRUE(mate.H == -p.H && mate.K == -p.K && mate.L == -p.L) << "point " << i;
        // Of two mates, the one whose first index other than zero is negative comes first: (−1, 2,
        // 0) before (1, −2, 0). A triple of zeros would give 0 here and fail, so the origin can't
        // hide among the pairs.
        const std::int32_t firstNonZero = p.H != 0 ? p.H : p.K != 0 ? p.K : p.L;
        EXPECT_LT(firstNonZero, 0) << "point " << i;
        EXPECT_EQ(lattice.Radii()[i], lattice.Radii()[i + 1]) << "point " << i;
        const crystmath::Vec3f a = lattice.Positions()[i], b = lattice.Positions()[i + 1];
        // No tolerance is needed: negating a float is exact, so mates must mirror each other to
        // the last bit.
        EXPECT_TRUE(a.x == -b.x && a.y == -b.y && a.z == -b.z) << "point " << i;
    }
}

// The origin is drawn blue and the points that diffract grey until they are recorded.
TEST_F(LatticeGeneratorTest, OriginComesLastAtTheCentreWithRadiusPoint105AndNothingIsRecorded) {
    DefineCrystal({5, 5, 5, 90, 90, 90}, 1.2);

    const std::size_t last = lattice.Points().size() - 1;
    const crystal::LatticePoint origin = lattice.Points()[last];
    EXPECT_TRUE(origin.H == 0 && origin.K == 0 && origin.L == 0);
    EXPECT_EQ(lattice.Positions()[last], (crystmath::Vec3f{0, 0, 0}));
    EXPECT_FLOAT_EQ(lattice.Radii()[last], 0.105f);
    // Runs up to and including last, so the origin too must be unrecorded and must not count as a
    // point that never diffracts.
    for (std::size_t i = 0; i <= last; ++i) {
        EXPECT_FALSE(crystal::NeverDiffracts(lattice.Points()[i])) << "point " << i;
        EXPECT_FALSE(engine.Recorded(i)) << "point " << i;
    }
}

// Position 4·(h·a* + k·b* + l·c*); radius 0.03 + n·0.00075·f with a whole n in
// 0 … 99 and the fall-off f = 1.5·(1 − |d*|·d_min).
TEST_F(LatticeGeneratorTest, PlacesPointsAtFourSceneUnitsPerReciprocalAngstromWithFallingRadii) {
    const double dMin = 1.4;
    // In this hexagonal cell a* and b* are not at right angles, so the positions would go wrong if
    // the indices were merely scaled along three perpendicular axes.
    DefineCrystal({5, 5, 7, 90, 90, 120}, dMin);

    const std::size_t n = lattice.Points().size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const crystal::LatticePoint& p = lattice.Points()[i];
        const crystmath::Vec3 d = lattice.ReciprocalCell().ToCartesian(crystmath::MakeVec3(p.H, p.K, p.L));
        const crystmath::Vec3f position = lattice.Positions()[i];
        EXPECT_FLOAT_EQ(position.x, float(4 * d.x)) << "point " << i;
        EXPECT_FLOAT_EQ(position.y, float(4 * d.y)) << "point " << i;
        EXPECT_FLOAT_EQ(position.z, float(4 * d.z)) << "point " << i;
        // The fall-off runs from 1.5 near the origin to 0 at the limit. For |d*| = 0.5 it is 1.5 ·
        // (1 − 0.7) = 0.45, so a radius of 0.046875 gives 0.016875/0.0003375 = 50 steps.
        const double falloff = 1.5 * (1 - crystmath::VecLength(d) * dMin);
        if (falloff < 0.3) continue; // the step count is ill-determined near the limit
        const double steps = (lattice.Radii()[i] - 0.03) / (0.00075 * falloff);
        EXPECT_NEAR(steps, std::nearbyint(steps), 1e-3) << "point " << i;
        EXPECT_GE(std::nearbyint(steps), 0) << "point " << i;
        EXPECT_LE(std::nearbyint(steps), 99) << "point " << i;
    }
}

TEST_F(LatticeGeneratorTest, RegeneratingGivesTheSamePointsWithNewRadiiAndForgetsTheRecordedOnes) {
    DefineCrystal({5, 5, 5, 90, 90, 90}, 1.2);
    // Copies, not references: the next generation writes into the lattice's own vectors, and a
    // reference would end up comparing them with themselves.
    const std::vector<crystal::LatticePoint> first = lattice.Points();
    const std::vector<float> firstRadii = lattice.Radii();
    engine.RestoreRecorded(std::array<std::size_t, 1>{0});
    ASSERT_TRUE(engine.Recorded(0));

    lab.GenerateLattice(model.Definition(), std::nullopt);

    ASSERT_EQ(lattice.Points().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(lattice.Points()[i].H == first[i].H && lattice.Points()[i].K == first[i].K &&
                    lattice.Points()[i].L == first[i].L);
    // Whole vectors are compared, so a few radii may be drawn alike by chance without failing the
    // test.
    EXPECT_NE(lattice.Radii(), firstRadii);
    EXPECT_FALSE(engine.Recorded(0));
}

// The engine keeps its search grid while the lattice stays the same: a new lattice of as
// many points, each moved, must diffract from its own places, not the last lattice's.
TEST_F(LatticeGeneratorTest, ANewLatticeOfTheSameSizeDiffractsFromItsOwnPoints) {
    OpenShutter();
    SetAngles({20, 30, 0});
    GenerateCubicLattice(5, 1.2);
    const std::vector<diffraction::BeamRecord> first = engine.LastBeams();
    ASSERT_FALSE(first.empty());

    // 5.5/1.32 equals 5/1.2, so the same 305 index triples pass the limit, while neighbours along
    // an axis move from 4/5 = 0.8 to 4/5.5 ≈ 0.727 scene units apart. With an unchanged count,
    // size alone can't tell the engine that its grid is out of date.
    GenerateCubicLattice(5.5, 1.32); // the same indices, closer together
    ASSERT_EQ(lattice.Count(), 305u);

    // 304 leaves out the origin, which stands last; the engine's own beams are expected to match a
    // trace without it.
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
    // Guards the next check: if both lattices lit the same points, beams from an outdated grid
    // would pass unnoticed. The lists are compared in order, so the engine must also report its
    // beams in the kernel's sequence.
    EXPECT_NE(pointsOf(everyPoint), pointsOf(first));
    EXPECT_EQ(pointsOf(engine.LastBeams()), pointsOf(everyPoint));
}

TEST_F(LatticeGeneratorTest, IndicesStopAtThirtyWhateverTheCell) {
    // 60/1.2 = 50, so the resolution limit alone would admit H up to 50; the cap at 30 is what
    // ends the row. K and L stay within ±4, which keeps the lattice small.
    DefineCrystal({60, 5, 5, 90, 90, 90}, 1.2);

    std::int32_t largest = 0;
    for (const crystal::LatticePoint& p : lattice.Points())
        largest = std::max(largest, std::abs(p.H));
    EXPECT_EQ(largest, 30);
}

TEST_F(LatticeGeneratorTest, LargestCubeOfIndicesGeneratesAndDiffracts) {
    OpenShutter();

    DefineCrystal({60, 60, 60, 90, 90, 90}, 1.2);

    // 61³ = 226821 is the number of triples with indices from −30 to 30. Counting from 0, the
    // origin lands at 226820.
    EXPECT_EQ(lattice.Count(), 226821u);
    EXPECT_EQ(lattice.Positions().size(), 226821u);
    EXPECT_FALSE(engine.LastBeams().empty());
    const crystal::LatticePoint last = lattice.Points()[226820];
    EXPECT_TRUE(last.H == 0 && last.K == 0 && last.L == 0);
    EXPECT_FALSE(engine.Recorded(226820));
}

// A new generation refills the lattice's arrays in place, which the drawn spheres read.
TEST_F(LatticeGeneratorTest, ASmallerLatticeAfterALargerOneKeepsNothingOfTheOld) {
    DefineCrystal({10, 10, 10, 90, 90, 90}, 1.2);
    const std::size_t larger = lattice.Count();
    // Marks the first point and the last one before the origin. The second index, 2467 of 2469
    // points, lies beyond the 305 points of the next lattice.
    engine.RestoreRecorded(std::array<std::size_t, 2>{0, larger - 2});

    DefineCrystal({5, 5, 5, 90, 90, 90}, 1.2);

    const std::size_t count = lattice.Count();
    ASSERT_LT(count, larger);
    EXPECT_EQ(lattice.Positions().size(), count);
    EXPECT_EQ(lattice.Radii().size(), count);
    EXPECT_EQ(lattice.Sizes().size(), count);
    const crystal::LatticePoint origin = lattice.Points()[count - 1];
    EXPECT_TRUE(origin.H == 0 && origin.K == 0 && origin.L == 0);
    EXPECT_EQ(lattice.Positions()[count - 1], (crystmath::Vec3f{0, 0, 0}));
    // Goes to the old count, not the new one: the engine must answer false even for indices past
    // the end of the smaller lattice.
    for (std::size_t i = 0; i < larger; ++i)
        EXPECT_FALSE(engine.Recorded(i)) << i;
}

// The lattice the engine diffracts from, and so the drawn one, is turned with the crystal.
TEST_F(LatticeGeneratorTest, NewLatticeTurnsWithTheCrystal) {
    // Set before the crystal is defined, so the new lattice has to take up angles that already
    // stand instead of receiving a later turn.
    SetAngles({0, -65, 0});

    DefineCrystal({5, 5, 5, 90, 90, 90}, 1.2);

    // Normalizing takes out the lengths of the axes, so the two frames are compared by direction
    // alone, whatever scale either of them carries.
    const crystmath::Vec3d up = Normalized(engine.CurrentGeometry().latticeToWorld.axis[1]);
    const crystmath::Vec3d crystalUp =
        Normalized(experiment::CrystalFrame(model.Angles(), model.Crystal()).axis[1]);
    EXPECT_NEAR(up.x, crystalUp.x, 1e-6);
    EXPECT_NEAR(up.y, crystalUp.y, 1e-6);
    EXPECT_NEAR(up.z, crystalUp.z, 1e-6);
}

} // namespace
