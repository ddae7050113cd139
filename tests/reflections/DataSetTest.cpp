#include "reflections/DataSet.h"
#include "support/LabFixture.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

using crystal::LatticePoint;

class DataSet : public testsupport::LabFixture {
protected:
    // A 5 Å cubic cell to 2 Å: 80 points and the origin.
    DataSet() {
        GenerateCubicLattice(5, 2);
        dataSet.Began().Connect([this](bool newLattice) { begun.push_back(newLattice); });
        dataSet.Updated().Connect([this] { shown.push_back(dataSet.Count()); });
    }

    // Beams of the given points: on the frame or not.
    static std::vector<diffraction::BeamRecord>
    Beams(std::initializer_list<std::pair<std::size_t, bool>> points) {
        std::vector<diffraction::BeamRecord> beams;
        for (const auto& [point, onFrame] : points) {
            diffraction::BeamRecord beam;
            beam.point = point;
            beam.onFrame = onFrame;
            beams.push_back(beam);
        }
        return beams;
    }

    // Records `beams` as seen with ω at `omega`, and the wavelength changed with it.
    void Record(const std::vector<diffraction::BeamRecord>& beams, double omega = 0) {
        dataSet.Record(beams, [omega](const diffraction::BeamRecord& beam) {
            return reflections::Observation{
                beam.point, {0, omega, 0}, 50, WavelengthAt(omega), beam.direction};
        });
    }
    static double WavelengthAt(double omega) { return 0.7 + omega / 100; }

    std::size_t IndexOf(const LatticePoint& hkl) const {
        const auto& points = lattice.Points();
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i].H == hkl.H && points[i].K == hkl.K && points[i].L == hkl.L) return i;
        throw std::runtime_error("no such point");
    }

    reflections::DataSet dataSet{lattice};
    std::vector<bool> begun;        // what each beginning said: a new lattice or not
    std::vector<std::size_t> shown; // the count each update showed its listeners
};

TEST_F(DataSet, KeepsEachReflectionWhoseBeamFellOnTheFrameOnceInTheOrderFirstRecorded) {
    const struct {
        std::vector<diffraction::BeamRecord> beams;
        std::vector<std::size_t> after;
    } passes[] = {
        {Beams({{3, true}, {5, false}, {7, true}, {3, true}}), {3, 7}},
        {Beams({{7, true}, {9, true}, {5, false}}), {3, 7, 9}},
        // Nothing new: a missed beam, a point already held, and one beyond the lattice.
        {Beams({{5, false}, {3, true}, {lattice.Count(), true}}), {3, 7, 9}},
        {{}, {3, 7, 9}},
    };
    for (std::size_t i = 0; i < std::size(passes); ++i) {
        Record(passes[i].beams, 10.0 * i);
        EXPECT_EQ(dataSet.Points(), passes[i].after) << i;
        EXPECT_EQ(dataSet.Count(), passes[i].after.size()) << i;
        // Every recording tells its listeners, once it is complete.
        ASSERT_EQ(shown.size(), i + 1);
        EXPECT_EQ(shown.back(), passes[i].after.size()) << i;
    }
    for (std::size_t i = 0; i <= lattice.Count(); ++i)
        EXPECT_EQ(dataSet.Recorded(i), i == 3 || i == 7 || i == 9) << i;
    // Each keeps the circles and the wavelength of its first recording.
    const std::vector<reflections::Observation>& seen = dataSet.Observations();
    ASSERT_EQ(seen.size(), 3u);
    const double firstOmega[] = {0, 0, 10};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].point, dataSet.Points()[i]);
        EXPECT_EQ(seen[i].angles.omega, firstOmega[i]) << i;
        EXPECT_EQ(seen[i].wavelength, WavelengthAt(firstOmega[i])) << i;
    }
}

TEST_F(DataSet, BeginsAnewWhenAskedAndWithEveryNewLattice) {
    ASSERT_EQ(lattice.Count(), 81u);
    Record(Beams({{1, true}, {2, true}}));
    dataSet.Begin();
    EXPECT_EQ(dataSet.Count(), 0u);
    EXPECT_TRUE(dataSet.Observations().empty());
    EXPECT_FALSE(dataSet.Recorded(1));
    EXPECT_EQ(begun, std::vector<bool>{false});
    Record(Beams({{2, true}}));
    EXPECT_EQ(dataSet.Points(), std::vector<std::size_t>{2});

    // A larger lattice: its points beyond the old count are recorded as well.
    GenerateCubicLattice(5, 1.2);
    ASSERT_GT(lattice.Count(), 100u);
    EXPECT_EQ(begun, (std::vector<bool>{false, true}));
    EXPECT_EQ(dataSet.Count(), 0u);
    EXPECT_FALSE(dataSet.Recorded(2));
    Record(Beams({{100, true}}));
    EXPECT_TRUE(dataSet.Recorded(100));

    // A smaller one: the old indices are gone.
    GenerateCubicLattice(5, 2);
    EXPECT_FALSE(dataSet.Recorded(100));
    Record(Beams({{100, true}}));
    EXPECT_EQ(dataSet.Count(), 0u);
}

// A data set keeps reflections, not their equivalents: a Friedel mate is a reflection of its own.
TEST_F(DataSet, HoldsReflectionsByTheirIndices) {
    Record(Beams({{IndexOf({1, 0, 0}), true}, {IndexOf({2, 1, 1}), true}, {IndexOf({0, 1, 0}), false}}));
    const struct {
        LatticePoint hkl;
        bool held;
    } cases[] = {
        {{1, 0, 0}, true}, {{2, 1, 1}, true}, {{-1, 0, 0}, false}, {{0, 1, 0}, false}, {{9, 9, 9}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(dataSet.Holds(c.hkl), c.held) << c.hkl.H << " " << c.hkl.K << " " << c.hkl.L;
}

// Fed from the engine's passes, the data set grows while the shutter is open and keeps what a colour
// reset greys; with the shutter closed a pass adds nothing.
TEST_F(DataSet, FedByThePassesItKeepsWhatTheColoursForget) {
    engine.Passed().Connect([this] {
        dataSet.Record(engine.LastBeams(), [this](const diffraction::BeamRecord& beam) {
            return reflections::ObservedInPass(beam, engine, model);
        });
    });
    OpenShutter();
    ASSERT_GT(dataSet.Count(), 0u);
    for (std::size_t i = 0; i < lattice.Count(); ++i)
        EXPECT_EQ(dataSet.Recorded(i), engine.Recorded(i)) << i;

    const std::vector<std::size_t> before = dataSet.Points();
    engine.ResetReflectionColors();
    SetAngles({0, 35, 0});
    engine.UpdateReflections();
    for (std::size_t i = 0; i < lattice.Count(); ++i)
        EXPECT_TRUE(!engine.Recorded(i) || dataSet.Recorded(i)) << i;
    EXPECT_GT(dataSet.Count(), before.size());
    EXPECT_TRUE(
        std::any_of(before.begin(), before.end(), [&](std::size_t p) { return !engine.Recorded(p); }));
    for (const std::size_t point : before)
        EXPECT_TRUE(dataSet.Recorded(point)) << point;

    const std::size_t count = dataSet.Count();
    lab.SetShutterOpen(false);
    ASSERT_FALSE(model.Shutter().open);
    SetAngles({0, 70, 0});
    engine.UpdateReflections();
    EXPECT_EQ(dataSet.Count(), count);
}

} // namespace
