#include "reflections/CompletenessTally.h"
#include "support/LabFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

using crystal::HklOperation;
using crystal::LatticePoint;

// The 48 signed permutation matrices: the Laue group m-3m.
std::vector<HklOperation> CubicHolohedry() {
    std::vector<HklOperation> ops;
    std::array<int, 3> axes{0, 1, 2};
    do {
        for (int signs = 0; signs < 8; ++signs) {
            HklOperation m{};
            for (int row = 0; row < 3; ++row)
                m[row][axes[row]] = (signs >> row & 1) ? -1 : 1;
            ops.push_back(m);
        }
    } while (std::next_permutation(axes.begin(), axes.end()));
    return ops;
}

// P 2/m with b unique: 1, 2 along b, the inversion and the mirror normal to b.
std::vector<HklOperation> MonoclinicHolohedry() {
    return {
        HklOperation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, HklOperation{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
        HklOperation{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, HklOperation{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}};
}

// Face centring: h, k, l all even or all odd, or absent.
bool FaceCentredAbsent(const LatticePoint& p) {
    const int odd = (p.H & 1) + (p.K & 1) + (p.L & 1);
    return odd != 0 && odd != 3;
}

class CompletenessTally : public testsupport::LabFixture {
protected:
    // A 5 Å cubic cell to 2 Å: the 80 points with h² + k² + l² from 1 to 6, and the origin.
    void SetUp() override { GenerateCubicLattice(5, 2); }
    reflections::CompletenessTally tally;
};

TEST_F(CompletenessTally, UniqueCountsUnderLaueGroupsAndAbsences) {
    ASSERT_EQ(lattice.Count(), 81u);
    const struct {
        const char* group;
        crystal::LaueMerge merge;
        crystal::AbsencePredicate absent;
        int unique;
    } cases[] = {
        // Friedel pairs: 80 / 2.
        {"P 1", crystal::LaueMerge::FriedelPairs(), crystal::MarkedAbsent, 40},
        // Per h²+k²+l² = 1 … 6: 3 + 4 + 2 + 3 + 8 + 6 orbits of the 2-fold along b with its mirror.
        {"P 2/m", crystal::LaueMerge(MonoclinicHolohedry()), crystal::MarkedAbsent, 26},
        // One form per h²+k²+l²: {100} {110} {111} {200} {210} {211}.
        {"P m -3 m", crystal::LaueMerge(CubicHolohedry()), crystal::MarkedAbsent, 6},
        // Of those, only {111} and {200} survive face centring.
        {"F m -3 m", crystal::LaueMerge(CubicHolohedry()), FaceCentredAbsent, 2},
    };
    for (const auto& c : cases) {
        tally.Classify(lattice, c.merge, c.absent, lattice.ResolutionLimit());
        EXPECT_EQ(tally.UniquePossible(), c.unique) << c.group;
        EXPECT_EQ(tally.UniqueRecorded(), 0) << c.group;
    }
    EXPECT_EQ(crystal::LaueMerge(CubicHolohedry()).Order(), 48u);
}

TEST_F(CompletenessTally, EquivalentPointsShareOneClassAndTheOriginHasNone) {
    tally.Classify(lattice, crystal::LaueMerge(MonoclinicHolohedry()), crystal::MarkedAbsent, 2);
    const auto index = [&](LatticePoint p) {
        const auto& points = lattice.Points();
        return static_cast<std::size_t>(
            std::find_if(points.begin(), points.end(),
                         [&](const LatticePoint& q) { return q.H == p.H && q.K == p.K && q.L == p.L; }) -
            points.begin());
    };
    EXPECT_EQ(tally.ClassOf(index({2, 1, 1})), tally.ClassOf(index({-2, 1, -1})));
    EXPECT_EQ(tally.ClassOf(index({2, 1, 1})), tally.ClassOf(index({2, -1, 1})));
    EXPECT_NE(tally.ClassOf(index({2, 1, 1})), tally.ClassOf(index({1, 2, 1})));
    EXPECT_EQ(tally.ClassOf(index({0, 0, 0})), -1);

    // Recording one member records its class once; the shell and the total follow.
    tally.RecordPoint(index({2, 1, 1}));
    tally.RecordPoint(index({-2, -1, -1}));
    EXPECT_EQ(tally.UniqueRecorded(), 1);
    EXPECT_TRUE(tally.ClassRecorded(tally.ClassOf(index({2, -1, 1}))));
    tally.ClearRecorded();
    EXPECT_EQ(tally.UniqueRecorded(), 0);
}

TEST_F(CompletenessTally, TenShellsOfEqualReciprocalVolumeAddUp) {
    tally.Classify(lattice, crystal::LaueMerge::FriedelPairs(), crystal::MarkedAbsent,
                   lattice.ResolutionLimit());
    for (std::size_t i = 0; i < lattice.Count(); i += 3)
        tally.RecordPoint(i);
    const auto& shells = tally.Shells();
    ASSERT_EQ(shells.size(), 10u);
    // From the lowest-angle point, d = 5 Å, to the resolution limit.
    EXPECT_DOUBLE_EQ(shells.front().dMax, 5.0);
    EXPECT_NEAR(shells.back().dMin, 2.0, 1e-12);
    const auto volume = [](const reflections::ShellCount& s) {
        return 1 / std::pow(s.dMin, 3) - 1 / std::pow(s.dMax, 3);
    };
    int possible = 0, recorded = 0;
    for (std::size_t i = 0; i < shells.size(); ++i) {
        if (i > 0) {
            EXPECT_DOUBLE_EQ(shells[i].dMax, shells[i - 1].dMin);
        }
        EXPECT_NEAR(volume(shells[i]), volume(shells[0]), 1e-12);
        EXPECT_LE(shells[i].recorded, shells[i].possible);
        possible += shells[i].possible;
        recorded += shells[i].recorded;
    }
    EXPECT_EQ(possible, tally.UniquePossible());
    EXPECT_EQ(recorded, tally.UniqueRecorded());
    EXPECT_GT(recorded, 0);
    EXPECT_DOUBLE_EQ(tally.Overall(), static_cast<double>(recorded) / possible);
}

TEST_F(CompletenessTally, AnEmptyLatticeHasNothingPossible) {
    lattice.Clear();
    tally.Classify(lattice, crystal::LaueMerge::FriedelPairs(), crystal::MarkedAbsent, 2);
    EXPECT_EQ(tally.UniquePossible(), 0);
    EXPECT_TRUE(std::isnan(tally.Overall()));
    tally.RecordPoint(0); // no such point: ignored
    EXPECT_EQ(tally.UniqueRecorded(), 0);
}

} // namespace
