/*
 * Follows a space group and a crystal structure into the generated lattice: which points become
 * absent, how sizes are shared among equivalent reflections or derived from amplitudes, and which
 * points a hidden crystal still shows. The tests define a crystal through the fixture and compare
 * the lattice with a second source, such as a direct generation, the space group itself or a
 * formula worked out in the test. Where random radii are compared or draws are counted, the result
 * depends on the generator's state, so the seed is set before the generations concerned.
 */
#include "crystal/LaueMerge.h"
#include "diffraction/DiffractionKernel.h"
#include "support/CifTexts.h"
#include "support/LabFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace {

class SpaceGroupLatticeTest : public testsupport::LabFixture {
protected:
    // Holds copies of what a generation leaves in the lattice and the engine. The defaulted
    // comparison has no tolerance, so two snapshots are equal when positions, radii and record
    // agree value for value.
    struct Snapshot {
        std::vector<crystmath::Vec3f> positions;
        std::vector<float> radii;
        std::vector<bool> recorded;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    Snapshot Take() const {
        std::vector<bool> recorded;
        for (std::size_t i = 0; i < lattice.Count(); ++i)
            recorded.push_back(engine.Recorded(i));
        return {lattice.Positions(), lattice.Radii(), recorded};
    }
    std::size_t AbsentCount() const {
        return static_cast<std::size_t>(
            std::count_if(lattice.Points().begin(), lattice.Points().end(),
                          [](const crystal::LatticePoint& p) { return p.Absent; }));
    }
};

TEST_F(SpaceGroupLatticeTest, DefaultP1GivesTheLatticeOfAGenerationWithoutSpaceGroupBitForBit) {
    DefineCrystal({7.1, 8.2, 9.3, 80, 95, 105}, 1.5);
    // The first definition serves to obtain the reciprocal cell. Feeding the same rounded cell to
    // Generate keeps a difference in rounding from showing up as a difference in positions.
    const crystmath::CellGeometry reciprocal = lattice.ReciprocalCell(); // rounded as the dialog shows it
    const crystmath::CellGeometry direct({7.1, 8.2, 9.3, 80, 95, 105});
    // The same seed is set again before both generations in the loop; otherwise the draws would go
    // on from the last one and the radii would not match.
    random.SetFixedSeed(99);
    lattice.Generate(reciprocal, direct, 1.5);
    const Snapshot withoutGroup = Take();

    // The number 1 must resolve to the same group as the symbol, and the definition keeps the full
    // symbol whichever was given.
    for (const char* symbol : {"P 1", "1"}) {
        random.SetFixedSeed(99);
        DefineCrystal({7.1, 8.2, 9.3, 80, 95, 105}, 1.5, symbol);
        EXPECT_TRUE(Take() == withoutGroup) << symbol;
        EXPECT_EQ(AbsentCount(), 0u) << symbol;
        EXPECT_EQ(lattice.Definition().spaceGroup, "P 1");
    }
}

// Absent points are drawn dark, and never red.
TEST_F(SpaceGroupLatticeTest, AbsentPointsSitAtTheBaseRadiusAndNeverDiffract) {
    OpenShutter();
    DefineCrystal({10, 10, 10, 90, 90, 90}, 1.2, "F m -3 m");

    const crystal::SpaceGroup group = *crystal::SpaceGroup::Find("F m -3 m");
    const auto& points = lattice.Points();
    // The cell gives 2469 points without symmetry too: absent points stay in the lattice and are
    // flagged, so indices into its arrays don't shift.
    ASSERT_EQ(points.size(), 2469u);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const crystal::LatticePoint& p = points[i];
        ASSERT_EQ(p.Absent, group.IsAbsent(p.H, p.K, p.L)) << i;
        if (!p.Absent) continue;
        // An absent reflection gets no size steps, so its radius is the bare 0.03 whatever its
        // distance from the origin.
        EXPECT_EQ(lattice.Radii()[i], 0.03f) << i;
        EXPECT_TRUE(crystal::NeverDiffracts(p)) << i;
    }
    // F centring keeps triples of one parity, 1/8 all even and 1/8 all odd, so about three
    // quarters are absent. The bound of three fifths, 1481 of 2469, leaves room for an uneven
    // share inside a finite sphere.
    EXPECT_GT(AbsentCount(), 3 * points.size() / 5);

    // The kernel alone finds beams of absent points here; the engine keeps none of them.
    std::vector<diffraction::BeamRecord> traced;
    const std::size_t origin = points.size() - 1;
    diffraction::TraceBeams(engine.CurrentGeometry(), std::span(lattice.Positions()).first(origin),
                            std::span(lattice.Radii()).first(origin), traced);
    // If the kernel found no absent point in this orientation, the loop over the engine's beams
    // would prove nothing about filtering.
    ASSERT_TRUE(std::any_of(traced.begin(), traced.end(),
                            [&](const diffraction::BeamRecord& b) { return points[b.point].Absent; }));
    ASSERT_FALSE(engine.LastBeams().empty());
    for (const diffraction::BeamRecord& beam : engine.LastBeams())
        EXPECT_FALSE(points[beam.point].Absent) << beam.point;
    for (std::size_t i = 0; i < origin; ++i)
        if (points[i].Absent) {
            EXPECT_FALSE(engine.Recorded(i)) << i;
        }
}

// Without a structure the sizes are drawn at random, once for each set of reflections
// the group's Laue symmetry makes equivalent: equivalents are as strong as each other,
// other sets differ, and the generator has drawn for every pair as without symmetry.
TEST_F(SpaceGroupLatticeTest, EquivalentReflectionsOfARandomLatticeHaveOneSize) {
    const struct {
        crystmath::UnitCell cell;
        const char* group;
        // This is the order of the Laue group: 4 for 2/m, 16 for 4/mmm, 24 for 6/mmm and 48 for
        // m-3m.
        std::size_t orbitOrder; // equivalents of a general reflection, Friedel mates among them
    } cases[] = {{{6.1, 7.3, 8.5, 90, 104.5, 90}, "P 1 21/c 1", 4},
                 {{6.2, 6.2, 8.1, 90, 90, 90}, "P 4/m m m", 16},
                 {{5.7, 5.7, 7.9, 90, 90, 120}, "P 63/m m c", 24},
                 {{8.1, 8.1, 8.1, 90, 90, 90}, "F m -3 m", 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        random.SetFixedSeed(5);
        DefineCrystal(c.cell, 1.0, c.group);
        const crystal::LaueMerge laue(crystal::SpaceGroup::Find(c.group)->LaueOperations());
        std::map<std::array<std::int32_t, 3>, std::vector<float>> orbits;
        const auto& points = lattice.Points();
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            if (points[i].Absent) continue;
            // Equivalent reflections, Friedel mates included, share one representative, so its
            // indices serve as the key of their set.
            const crystal::LatticePoint rep = laue.Representative(points[i]);
            orbits[{rep.H, rep.K, rep.L}].push_back(lattice.Sizes()[i]);
        }
        std::set<float> orbitSizes;
        std::size_t largest = 0;
        for (const auto& [rep, sizes] : orbits) {
            EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [&](float s) { return s == sizes[0]; }))
                << rep[0] << " " << rep[1] << " " << rep[2];
            orbitSizes.insert(sizes[0]);
            largest = std::max(largest, sizes.size());
        }
        // Reflections in special positions have fewer distinct equivalents, so the largest set is
        // the one that shows the order. It is complete because equivalents have equal |d*| and
        // pass the resolution limit together.
        EXPECT_EQ(largest, c.orbitOrder);
        // Two sets may draw the same one of a hundred values, so distinct sizes are held against a
        // low bound and not against the number of sets.
        EXPECT_GT(orbitSizes.size(), 15u) << "the sets' sizes are drawn apart";

        // As many draws as pairs that are not absent, as without symmetry.
        const std::string after = random.State();
        ASSERT_TRUE(random.RestoreState(lattice.Draws()));
        const std::size_t present = static_cast<std::size_t>(std::count_if(
            points.begin(), points.end() - 1, [](const crystal::LatticePoint& p) { return !p.Absent; }));
        for (std::size_t i = 0; i < present / 2; ++i)
            random.Next(100);
        EXPECT_EQ(random.State(), after);
    }
}

// A mystery crystal's lattice may be shown only at the points recorded, and whole again once shown.
TEST_F(SpaceGroupLatticeTest, AMysteryCrystalShowsOnlyTheRecordedPoints) {
    DefineCrystal({5, 5, 5, 90, 90, 90}, 1.2);
    OpenShutter();
    // Under a hidden crystal a point may be shown exactly when it is recorded; otherwise
    // PointShown must answer true for both kinds.
    const auto shownUnlessRecorded = [this](bool mystery) {
        for (std::size_t i = 0; i < lattice.Count(); ++i)
            if (lab.Shown().PointShown(engine.Recorded(i)) != (!mystery || engine.Recorded(i))) return false;
        return true;
    };
    // Both kinds of point must exist: if everything were recorded, a hidden crystal would look the
    // same as a shown one.
    ASSERT_GT(RecordedCount(), 0u);
    ASSERT_LT(RecordedCount(), lattice.Count());
    lab.SetCrystalHidden(true);
    EXPECT_TRUE(shownUnlessRecorded(true));
    lab.SetCrystalHidden(false);
    EXPECT_TRUE(shownUnlessRecorded(false));
}

TEST_F(SpaceGroupLatticeTest, StructureSizesFollowTheAmplitudeUntilUnloaded) {
    crystal::CrystalStructure salt = crystal::CrystalStructure::Read(testsupport::RockSaltPath());
    // Cell and group are copied out first because the call below moves the structure away, and
    // reading them among its arguments could come after the move.
    const crystmath::UnitCell cell = salt.Cell();
    const std::string group = salt.Group().HermannMauguin();
    DefineCrystal(cell, 1.2, group, std::move(salt));

    const auto& points = lattice.Points();
    // The strongest reflection sets the scale and gets the full 99 steps before the fall-off. The
    // origin is left out of the search, as it is from the comparison below.
    double maxAmplitude = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        maxAmplitude = std::max(maxAmplitude, std::sqrt(*lattice.Intensity(i)));
    const double q = 1.0 / 1.2;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double amplitude = std::sqrt(*lattice.Intensity(i));
        const crystmath::Vec3 p =
            lattice.ReciprocalCell().ToCartesian(crystmath::MakeVec3(points[i].H, points[i].K, points[i].L));
        // Equals 1.5 · (1 − |d*|·d_min). Half the largest amplitude at half the limiting |d*|
        // gives a fall-off of 0.75 and a radius of 0.03 + 0.07425 · 0.5 · 0.75 ≈ 0.0578.
        const double falloff = (q - crystmath::VecLength(p)) * 1.5 / q;
        const double expected = 0.03 + 99 * 0.00075 * amplitude / maxAmplitude * falloff;
        EXPECT_NEAR(lattice.Radii()[i], std::max(expected, 0.0), 1e-6) << i;
        if (points[i].Absent) {
            EXPECT_EQ(*lattice.Intensity(i), 0.0) << i;
        }
    }
    EXPECT_EQ(lattice.Definition().structureFile, "rock-salt.cif");
    EXPECT_EQ(lattice.Definition().spaceGroup, "F m -3 m");

    // Defining the same cell and group without a structure must drop the intensities and the file
    // name, though nothing else in the definition changes.
    DefineCrystal(cell, 1.2, group);
    EXPECT_FALSE(lattice.Intensity(0).has_value());
    EXPECT_EQ(lattice.Definition().structureFile, "");
}

} // namespace
