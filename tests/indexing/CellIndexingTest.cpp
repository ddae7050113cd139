#include "indexing/CellIndexing.h"
#include "experiment/Anodes.h"
#include "experiment/InstrumentKinematics.h"
#include "experiment/InstrumentLayout.h"
#include "imaging/PhysicalDetector.h"
#include "indexing/AnswerCheck.h"
#include "indexing/ObservationGeometry.h"
#include "support/SweptCrystal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using crystmath::UnitCell;
using crystmath::Vec3d;
using reflections::Observation;

Vec3d RandomUnit(std::mt19937& random) {
    std::normal_distribution<double> normal;
    return Normalized(Vec3d{normal(random), normal(random), normal(random)});
}

// What a real measurement adds to the recorded beams: each reflection seen from a mosaic
// block turned by a random angle of `mosaicFwhm` degrees full width at half maximum, and
// each spot off on the detector by `pixels` rms.
std::vector<Observation> Measured(std::vector<Observation> observations, double mosaicFwhm, double pixels,
                                  std::mt19937& random) {
    std::normal_distribution<double> normal;
    for (Observation& o : observations) {
        const Vec3d q = crystmath::RotateAbout(indexing::ReciprocalVector(o), RandomUnit(random),
                                               normal(random) * mosaicFwhm / 2.3548);
        Vec3d u = indexing::BeamDirectionFor(q, o.BraggAngles(), o.wavelength);
        const double pixelAngle =
            std::atan(experiment::detector::PixelSize / o.detectorDistance) * 180 / std::numbers::pi;
        u = crystmath::RotateAbout(u, Normalized(Cross(u, RandomUnit(random))),
                                   normal(random) * pixels * pixelAngle);
        o.beamDirection = {u.x, u.y, u.z};
    }
    return observations;
}

void ExpectSameCell(const UnitCell& found, const UnitCell& truth, double lengthFraction, double angleDegrees,
                    const std::string& what) {
    const double lengths[][2] = {{found.a, truth.a}, {found.b, truth.b}, {found.c, truth.c}};
    for (const auto& [f, t] : lengths)
        EXPECT_NEAR(f, t, lengthFraction * t) << what;
    const double angles[][2] = {
        {found.alpha, truth.alpha}, {found.beta, truth.beta}, {found.gamma, truth.gamma}};
    for (const auto& [f, t] : angles)
        EXPECT_NEAR(f, t, angleDegrees) << what;
}

// The Niggli cell of a lattice at the tie between its all-acute and all-obtuse forms, as a
// hexagonal one with γ 120° or 60°, comes out of a measurement in either form; the angles
// are compared folded to 90° or less.
void ExpectSameNiggliCell(UnitCell found, UnitCell truth, double lengthFraction, double angleDegrees,
                          const std::string& what) {
    for (UnitCell* cell : {&found, &truth})
        for (double UnitCell::*angle : {&UnitCell::alpha, &UnitCell::beta, &UnitCell::gamma})
            cell->*angle = std::min(cell->*angle, 180 - cell->*angle);
    ExpectSameCell(found, truth, lengthFraction, angleDegrees, what);
}

struct LatticeCase {
    const char* symbol;
    UnitCell cell; // conventional
    const char* group;
    double sweep; // degrees of ω
};

// One crystal of each Bravais lattice, with absences from a space group of that lattice.
const LatticeCase Lattices[] = {
    {"aP", {5.1, 6.3, 7.4, 78, 85, 96}, "P -1", 60},
    {"mP", {5.5, 7.2, 9.1, 90, 104.5, 90}, "P 1 21/c 1", 90},
    {"mC", {9.8, 6.1, 7.3, 90, 112, 90}, "C 1 2/m 1", 120},
    {"oP", {5.3, 6.9, 8.2, 90, 90, 90}, "P 21 21 21", 180},
    {"oC", {6.2, 9.5, 5.7, 90, 90, 90}, "C m c m", 60},
    {"oI", {5.4, 6.8, 8.9, 90, 90, 90}, "I m m m", 90},
    {"oF", {5.9, 7.7, 9.6, 90, 90, 90}, "F m m m", 120},
    {"tP", {6.1, 6.1, 8.4, 90, 90, 90}, "P 4/m m m", 180},
    {"tI", {5.2, 5.2, 9.7, 90, 90, 90}, "I 4/m m m", 60},
    {"hP", {5.7, 5.7, 7.9, 90, 90, 120}, "P 63/m m c", 90},
    {"hR", {5.5, 5.5, 18.2, 90, 90, 120}, "R -3 m", 120},
    {"cP", {5.3, 5.3, 5.3, 90, 90, 90}, "P m -3 m", 180},
    {"cI", {6.4, 6.4, 6.4, 90, 90, 90}, "I m -3 m", 60},
    {"cF", {8.1, 8.1, 8.1, 90, 90, 90}, "F m -3 m", 90},
};

// The true lattice's Niggli cell, by gemmi's reduction of its primitive cell.
UnitCell TrueNiggliCell(const LatticeCase& c) {
    const char centring = crystal::SpaceGroup::Find(c.group, &c.cell)->Centring();
    return indexing::ReducedPrimitiveBasis(c.cell, centring).Cell();
}

// Every Bravais lattice, turned at random, swept, measured with a pixel's noise and a
// 0.5° mosaic spread, the crystal off the centre: the Niggli cell found is the true
// one within 0.5 % and 0.3°, and its lattice is among those offered.
TEST(CellIndexing, FindsTheNiggliCellAndBravaisLatticeOfEveryLattice) {
    unsigned seed = 7;
    for (const LatticeCase& c : Lattices) {
        SCOPED_TRACE(c.symbol);
        testsupport::SweptCrystal crystal(++seed);
        crystal.Define(c.cell, c.group, 1.0);
        crystal.TurnAtRandom({0.02, -0.015, 0.01});
        crystal.Sweep(-40, c.sweep);
        std::mt19937 random(seed);
        const std::vector<Observation> measured = Measured(crystal.dataSet.Observations(), 0.5, 1.0, random);

        const indexing::IndexingOutcome outcome = indexing::FindCell(measured);
        ASSERT_TRUE(outcome.result) << outcome.refusal;
        const indexing::IndexingResult& r = *outcome.result;
        ExpectSameNiggliCell(r.cell, TrueNiggliCell(c), 0.005, 0.3, "Niggli cell");
        EXPECT_GT(r.indexedFraction, 0.9);
        EXPECT_EQ(r.spots, measured.size());
        EXPECT_GT(r.rmsdPixels, 0.3);
        EXPECT_LT(r.rmsdPixels, 5.0);
        const auto offered =
            std::find_if(r.lattices.begin(), r.lattices.end(),
                         [&](const indexing::BravaisFit& fit) { return fit.symbol == c.symbol; });
        ASSERT_NE(offered, r.lattices.end());
        // A triclinic lattice's conventional cell is its reduced cell.
        ExpectSameCell(offered->cell, offered->symbol == "aP" ? TrueNiggliCell(c) : c.cell, 0.005, 0.3,
                       "conventional cell");
        EXPECT_EQ(r.lattices.back().symbol, "aP");
    }
}

// Without noise only the detector's pixels limit the cell: each spot is taken where its
// reflection diffracts.
TEST(CellIndexing, FindsTheCellOfNoiselessSpotsCloselyWithSmallUncertainties) {
    const LatticeCase& c = Lattices[2]; // mC
    testsupport::SweptCrystal crystal(3);
    crystal.Define(c.cell, c.group, 1.0);
    crystal.TurnAtRandom();
    crystal.Sweep(0, 90);
    const indexing::IndexingOutcome outcome = indexing::FindCell(crystal.dataSet.Observations());
    ASSERT_TRUE(outcome.result) << outcome.refusal;
    const UnitCell truth = TrueNiggliCell(c);
    ExpectSameNiggliCell(outcome.result->cell, truth, 5e-4, 0.05, "noiseless");
    EXPECT_EQ(outcome.result->indexedFraction, 1.0);
    EXPECT_LT(outcome.result->rmsdPixels, 1.5);
    // The uncertainties follow the scatter, and cover the cell's actual error.
    const UnitCell& esd = outcome.result->esd;
    EXPECT_GT(esd.a, 0.0);
    EXPECT_LT(esd.a, 1e-3 * truth.a);
    EXPECT_LT(std::abs(outcome.result->cell.a - truth.a), 5 * esd.a);
    EXPECT_GT(esd.beta, 0.0);
    EXPECT_LT(esd.beta, 0.05);
}

// A pass records a point while its sphere straddles the Ewald sphere, but the spot is
// taken at the reflection's Bragg setting: each reflection gives a reciprocal vector as
// long as its 1/d, and recorded at other circle settings the same one. Near ω's axis,
// where no turn of ω reaches the sphere, only the length is kept.
TEST(CellIndexing, TakesEachSpotBackToTheSameReciprocalVectorWhateverTheCircles) {
    testsupport::SweptCrystal crystal(5);
    crystal.Define({5.5, 7.2, 9.1, 90, 104.5, 90}, "P 1", 1.0);
    crystal.TurnAtRandom();
    const double phis[] = {0, 37.5, -120};
    std::vector<std::vector<Vec3d>> turned(crystal.lattice.Count());
    int spots = 0, unturned = 0;
    for (double phi : phis) {
        experiment::CircleAngles angles = crystal.model.Angles();
        angles.phi = phi;
        crystal.model.SetAngles(angles);
        crystal.dataSet.Begin();
        crystal.Sweep(-20, 40, 1);
        for (const Observation& o : crystal.dataSet.Observations()) {
            const Vec3d q = indexing::ReciprocalVector(o);
            const double length = crystal.lattice.ReciprocalLength(crystal.lattice.Points()[o.point]);
            EXPECT_NEAR(Length(q), length, 1e-6 * length);
            ++spots;
            if (o.braggOmegaTurn != 0)
                turned[o.point].push_back(q);
            else
                ++unturned;
        }
    }
    int repeated = 0;
    for (const std::vector<Vec3d>& seen : turned) {
        for (const Vec3d& q : seen)
            EXPECT_LT(Length(q - seen[0]), 1e-6 * Length(q));
        repeated += seen.size() > 1;
    }
    EXPECT_GT(repeated, 20);
    EXPECT_LT(unturned, spots / 20);
}

// The Ewald sphere shrinks with the wavelength while the points' spheres do not, so a
// long wavelength records points further off the sphere; taken at their Bragg settings,
// the spots give the cell as closely with Cr as with Ag, and Check My Answer takes it.
TEST(CellIndexing, FindsTheCellAsCloselyWithEveryAnode) {
    const LatticeCase crystals[] = {{"oC", {5.8, 9.1, 10.4, 90, 90, 90}, "C m c m", 360},
                                    {"mP", {6.1, 7.3, 8.5, 90, 104.5, 90}, "P 1 21/c 1", 360}};
    for (const LatticeCase& c : crystals)
        for (const char* anode : {"Cr", "Cu", "Mo", "Ag"}) {
            SCOPED_TRACE(std::string(c.symbol) + " " + anode);
            testsupport::SweptCrystal crystal(4);
            crystal.model.SetSource({anode, experiment::FindAnode(anode)->wavelength});
            crystal.Define(c.cell, c.group, 0.9);
            crystal.TurnAtRandom();
            crystal.Sweep(0, c.sweep, 1);
            const indexing::IndexingOutcome outcome = indexing::FindCell(crystal.dataSet.Observations());
            ASSERT_TRUE(outcome.result) << outcome.refusal;
            ExpectSameNiggliCell(outcome.result->cell, TrueNiggliCell(c), 0.002, 0.2, "Niggli cell");
            const auto offered =
                std::find_if(outcome.result->lattices.begin(), outcome.result->lattices.end(),
                             [&](const indexing::BravaisFit& fit) { return fit.symbol == c.symbol; });
            ASSERT_NE(offered, outcome.result->lattices.end());
            indexing::AnswerCheck check(c.cell, crystal::SpaceGroup::Find(c.group, &c.cell)->Centring());
            const indexing::AnswerVerdict verdict = check.Check({offered->symbol, offered->cell});
            EXPECT_TRUE(verdict.correct) << verdict.message;
        }
}

// Too few spots, one frame, and a cell that explains too little are refused in plain words.
TEST(CellIndexing, RefusesDataThatCannotFixACell) {
    testsupport::SweptCrystal crystal(11);
    crystal.Define({5.3, 6.9, 8.2, 90, 90, 90}, "P m m m", 1.0);
    crystal.TurnAtRandom();
    crystal.Sweep(10, 0);
    const std::vector<Observation> oneFrame = crystal.dataSet.Observations();
    ASSERT_GE(oneFrame.size(), indexing::FewestSpotsToIndex);
    crystal.Sweep(10, 60);
    const std::vector<Observation> swept = crystal.dataSet.Observations();

    // Spots scattered at random through reciprocal space: no lattice explains them. And
    // the crystal's spots with more than as many again scattered at high resolution, where
    // they leave the search for a basis alone: its lattice explains too few.
    std::mt19937 random(2);
    const auto scatterWithin = [&](double shortest, double longest) {
        return [&random, shortest, longest](Observation& o) {
            std::uniform_real_distribution<double> length(shortest, longest);
            const Vec3d q = length(random) * RandomUnit(random);
            const Vec3d u = indexing::BeamDirectionFor(q, o.BraggAngles(), o.wavelength);
            o.beamDirection = {u.x, u.y, u.z};
        };
    };
    std::vector<Observation> scattered = swept;
    std::for_each(scattered.begin(), scattered.end(), scatterWithin(0.1, 0.8));
    std::vector<Observation> mixed = swept;
    std::for_each(mixed.begin(), mixed.begin() + static_cast<std::ptrdiff_t>(mixed.size() * 6 / 10),
                  scatterWithin(0.75, 0.95));

    const struct {
        std::vector<Observation> observations;
        const char* says;
    } cases[] = {
        {{}, "at least 10 recorded spots, and this data set has 0"},
        {std::vector<Observation>(swept.begin(), swept.begin() + 9), "this data set has 9"},
        {oneFrame, "recorded at one setting of the circles"},
        {scattered, "No cell explains these spots"},
        {mixed, "indexes only 4"},
    };
    for (const auto& c : cases) {
        const indexing::IndexingOutcome outcome = indexing::FindCell(c.observations);
        EXPECT_FALSE(outcome.result) << c.says;
        EXPECT_NE(outcome.refusal.find(c.says), std::string::npos) << outcome.refusal;
    }
    // A few dozen spots of the sweep are enough.
    EXPECT_TRUE(indexing::FindCell(std::vector<Observation>(swept.begin(), swept.begin() + 40)).result);
}

} // namespace

// Indexing sees a spot only as the pixel it fell in: the detected direction is that
// pixel's centre, so it lands in the same pixel, within half a pixel's diagonal of the
// beam, and a beam through a pixel's centre is left where it was.
TEST(CellIndexing, SeesEachSpotAtTheCentreOfThePixelItFellIn) {
    struct Case {
        double twoTheta, distance;
        imaging::PixelPoint where;
    };
    const Case cases[] = {{0, 5, {100.3, 200.9}}, {30, 6, {10.01, 350.99}}, {-25, 4, {182.5, 182.5}}};
    for (const Case& c : cases) {
        Observation o;
        o.angles.twoTheta = c.twoTheta;
        o.angles.omega = 12;
        o.angles.phi = 40;
        o.detectorDistance = experiment::detector::Millimetres(c.distance);
        const imaging::PhysicalDetector detector(
            {.twoTheta = c.twoTheta, .distanceMm = o.detectorDistance},
            experiment::CircleAxis(experiment::Circle::Omega, o.angles, {}));
        const Vec3d beam = detector.DirectionOf(c.where);
        o.beamDirection = {beam.x, beam.y, beam.z};
        const crystmath::Vec3 seen = indexing::AsDetected(o).beamDirection;
        const std::optional<imaging::PixelPoint> pixel = detector.PixelOf({seen.x, seen.y, seen.z});
        ASSERT_TRUE(pixel);
        EXPECT_NEAR(pixel->fast, std::floor(c.where.fast) + 0.5, 1e-3);
        EXPECT_NEAR(pixel->slow, std::floor(c.where.slow) + 0.5, 1e-3);
        EXPECT_LE(indexing::PixelsApart(beam, {seen.x, seen.y, seen.z}, o.detectorDistance), 0.71);
        EXPECT_EQ(indexing::AsDetected(o).angles, o.angles);
    }
}
