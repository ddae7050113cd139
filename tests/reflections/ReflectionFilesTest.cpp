/*
 * Writes reflection data as HKLF 4 text, SHELX instructions, MTZ bytes and CSV, and reads the
 * results back to compare them with what went in. The plain tests use small hand-made data; the
 * fixture builds a lattice, records some of its points in a data set and adds measurements, in
 * that order, because a measurement of an unrecorded point is refused. CollectReflectionData then
 * turns these into the ReflectionData that the HKLF, SHELX and MTZ writers take. Symmetry and
 * merging are compared with gemmi's results, so the program's own merging is not its only witness.
 */
#include "crystal/CrystalStructure.h"
#include "crystal/RandomSource.h"
#include "crystal/ReciprocalLattice.h"
#include "diffraction/DiffractionKernel.h"
#include "reflections/CompletenessTally.h"
#include "reflections/DataSet.h"
#include "reflections/HklfFile.h"
#include "reflections/MtzFile.h"
#include "reflections/RecordedReflections.h"
#include "reflections/ReflectionData.h"
#include "reflections/ReflectionMeasurements.h"
#include "reflections/ReflectionMerge.h"
#include "reflections/ShelxInstructions.h"
#include "support/WrittenFiles.h"

#include <gemmi/mtz.hpp>
#include <gemmi/symmetry.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using reflections::MeasuredReflection;
using reflections::ReflectionData;

// One line of an HKLF 4 file, read by its fixed columns (3I4,2F8.2).
struct HklfLine {
    int h, k, l;
    double intensity, sigma;
};

// Stops at the first line of the wrong length and returns the lines read so far. The problem text
// is left untouched on success, so callers pass an empty string and compare it with "" afterwards.
std::vector<HklfLine> ParseHklf(const std::string& text, std::string* problem) {
    std::vector<HklfLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Three fields of 4 characters and two of 8 make 3 × 4 + 2 × 8 = 28. A number too wide for
        // its field would lengthen the line and be caught here.
        if (line.size() != 28) {
            *problem = "line of " + std::to_string(line.size()) + " characters: '" + line + "'";
            return lines;
        }
        // Cut by position, not at blanks, because a number that fills its field leaves no blank
        // before it.
        lines.push_back({std::stoi(line.substr(0, 4)), std::stoi(line.substr(4, 4)),
                         std::stoi(line.substr(8, 4)), std::stod(line.substr(12, 8)),
                         std::stod(line.substr(20, 8))});
    }
    return lines;
}

// A newline at the very end of the text adds no empty last line, so back() is the last line with
// content.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Returns what follows the keyword and one blank. The blank is part of the match, so a longer word
// that merely begins with the keyword is not taken, nor is a keyword alone on its line.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& keyword) {
    std::vector<std::string> found;
    for (const std::string& line : Lines(text))
        if (line.rfind(keyword + " ", 0) == 0) found.push_back(line.substr(keyword.size() + 1));
    return found;
}

crystal::SpaceGroup Group(const char* symbol) {
    const auto group = crystal::SpaceGroup::Find(symbol);
    // An unknown symbol ends the test with its name in the message, instead of dereferencing an
    // empty optional.
    if (!group) throw std::runtime_error(std::string("no group ") + symbol);
    return *group;
}

// The cell stays the same whatever the group, so it need not fit the group's symmetry: F m -3 m
// also gets edges of 10, 11 and 12. Tests that depend on the cell replace it. The contents stay
// empty and no reflection counts as unmeasured.
ReflectionData SmallData(const char* group, std::vector<MeasuredReflection> reflections) {
    ReflectionData data;
    data.title = "test crystal";
    data.cell = {10, 11, 12, 90, 90, 90};
    data.wavelength = 0.71073;
    data.group = Group(group);
    data.reflections = std::move(reflections);
    return data;
}

TEST(HklfFile, WritesEveryReflectionInFixedColumnsEndingWithTheZeroLine) {
    const std::vector<MeasuredReflection> reflections = {
        {1, 2, 3, 500.0, 20.0}, {-1, -2, -3, 480.0, 21.0}, {12, -7, 0, 5.0, 2.5}, {0, 0, 4, -3.0, 4.0}};
    const std::string text = reflections::HklfText(reflections);
    std::string problem;
    const std::vector<HklfLine> lines = ParseHklf(text, &problem);
    ASSERT_EQ(problem, "");
    // One more than the reflections, for the closing line of zeros.
    ASSERT_EQ(lines.size(), reflections.size() + 1);
    // Scaled so that the largest intensity nearly fills its field.
    const double scale = lines[0].intensity / 500.0;
    // The first reflection is the strongest value here, so it is the one scaled up to the limit,
    // and its ratio to 500 gives the factor for all the others.
    EXPECT_NEAR(lines[0].intensity, reflections::MaxScaledIntensity, 0.01);
    for (std::size_t i = 0; i < reflections.size(); ++i) {
        EXPECT_EQ(std::tie(lines[i].h, lines[i].k, lines[i].l),
                  std::tie(reflections[i].h, reflections[i].k, reflections[i].l))
            << i;
        // Two decimals round by at most 0.005; the tolerance is a little wider to cover the
        // rounding in the scale itself.
        EXPECT_NEAR(lines[i].intensity, reflections[i].intensity * scale, 0.006) << i;
        EXPECT_NEAR(lines[i].sigma, reflections[i].sigma * scale, 0.006) << i;
    }
    EXPECT_EQ(Lines(text).back(), "   0   0   0    0.00    0.00");
}

TEST(HklfFile, ScalesSoThatEveryNumberFitsItsField) {
    const struct {
        const char* what;
        std::vector<MeasuredReflection> reflections;
    } cases[] = {
        {"huge intensities", {{1, 0, 0, 3.0e9, 1.0e5}, {2, 0, 0, 1.0e3, 30}}},
        {"tiny intensities", {{1, 0, 0, 1.0e-6, 1.0e-7}, {2, 0, 0, 3.0e-7, 1.0e-7}}},
        {"a strongly negative one", {{1, 0, 0, 100, 10}, {2, 0, 0, -50, 60}}},
        {"σ larger than every intensity", {{1, 0, 0, 1, 1.0e6}}},
        {"only negative intensities", {{1, 0, 0, -4.0e6, 1.0e6}}},
    };
    for (const auto& c : cases) {
        const std::string text = reflections::HklfText(c.reflections);
        std::string problem;
        const std::vector<HklfLine> lines = ParseHklf(text, &problem);
        ASSERT_EQ(problem, "") << c.what;
        ASSERT_EQ(lines.size(), c.reflections.size() + 1) << c.what;
        // Every value keeps its ratio to the largest: one factor scaled them all, none overflowed.
        double largest = 0, scale = 0;
        // Finds the largest magnitude among intensities and sigmas alike, since either can set the
        // scale: in the fourth case it is the sigma of 1.0e6, not the intensity of 1.
        for (std::size_t i = 0; i < c.reflections.size(); ++i)
            for (const auto& [written, given] : {std::pair(lines[i].intensity, c.reflections[i].intensity),
                                                 std::pair(lines[i].sigma, c.reflections[i].sigma)})
                if (std::fabs(given) > largest) {
                    largest = std::fabs(given);
                    // Taken from the largest value because rounding to two decimals disturbs its
                    // ratio least. Written and given share their sign, so the scale is positive
                    // even for the intensity of -4.0e6.
                    scale = written / given;
                }
        EXPECT_GT(scale, 0) << c.what;
        // Eight characters hold a negative number only down to -9999.99, which is why a largest
        // magnitude close to 9999 counts as a full field.
        EXPECT_GE(largest * scale, 9998.99) << c.what; // the field is used, not left nearly empty
        for (std::size_t i = 0; i < c.reflections.size(); ++i) {
            const double intensity = c.reflections[i].intensity * scale,
                         sigma = c.reflections[i].sigma * scale;
            // The relative term covers the rounding of the scale: 0.005 in about 9999 is 5e-7 of
            // the value, which adds up to another 0.005 for the largest ones.
            EXPECT_NEAR(lines[i].intensity, intensity, 0.006 + 1e-6 * std::fabs(intensity))
                << c.what << " " << i;
            EXPECT_NEAR(lines[i].sigma, sigma, 0.006 + 1e-6 * sigma) << c.what << " " << i;
        }
    }
    // An empty data set is the end line alone.
    EXPECT_EQ(reflections::HklfText({}), "   0   0   0    0.00    0.00\n");
}

// The group the LATT and SYMM lines of an instruction file describe, as SHELX
// expands them: the identity, the listed operations, the inversion through the
// origin when LATT is positive, and the centring of the lattice number.
gemmi::GroupOps GroupFromInstructions(const std::string& ins) {
    // Exactly one LATT line is required, as its number gives both the centring and the presence of
    // the inversion.
    const std::vector<std::string> latt = LinesStartingWith(ins, "LATT");
    if (latt.size() != 1) throw std::runtime_error("not one LATT line");
    const int lattice = std::stoi(latt[0]);
    // The identity is not listed among the SYMM lines, so it has to be put in by hand.
    std::vector<gemmi::Op> ops = {gemmi::Op::identity()};
    for (const std::string& symm : LinesStartingWith(ins, "SYMM"))
        ops.push_back(gemmi::parse_triplet(symm));
    if (lattice > 0) {
        // The count is fixed before the loop because the loop appends to the same vector; testing
        // against ops.size() would never end.
        const std::size_t n = ops.size();
        for (std::size_t i = 0; i < n; ++i)
            ops.push_back(
                gemmi::Op{ops[i].negated_rot(), {-ops[i].tran[0], -ops[i].tran[1], -ops[i].tran[2]}}.wrap());
    }
    // The magnitude picks the letter, counted from 1: -4 gives index 3, which is F. The sign was
    // used up above.
    const char centring = "PIRFABC"[std::abs(lattice) - 1];
    std::vector<gemmi::Op> all;
    // The centring vectors include the zero vector, so the operations themselves are kept. For F m
    // -3 m the 1 + 23 operations double to 48 with the inversion and become 192 with the four
    // vectors.
    for (const gemmi::Op::Tran& t : gemmi::centring_vectors(centring))
        for (const gemmi::Op& op : ops)
            all.push_back(op.add_centering(t));
    // Separates the centring from the operations again, giving the form that is_same_as compares
    // with the group's own operations.
    return gemmi::split_centering_vectors(all);
}

TEST(ShelxInstructions, GivesTheSpaceGroupInLattAndSymm) {
    const struct {
        const char* group;
        int latt;
        std::size_t symmLines;
    } cases[] = {
        {"P 1", -1, 0},        {"P -1", 1, 0},        {"P 1 21/c 1", 1, 1}, {"P 1 21/a 1", 1, 1},
        {"P 21 21 21", -1, 3}, {"C 1 2/c 1", 7, 1},   {"F m -3 m", 4, 23},  {"I 41/a:2", 2, 3},
        {"R -3:H", 3, 2},      {"P 63/m m c", 1, 11}, {"F d d d:1", -4, 7}, {"P n n n:1", -1, 7},
    };
    // The sign of LATT depends on the origin: P n n n:1 has its inversion centre away from the
    // origin, so it expects -1 and all seven operations besides the identity, while I 41/a:2
    // expects a positive number and only half of its operations listed.
    for (const auto& c : cases) {
        const ReflectionData data = SmallData(c.group, {});
        const std::string ins = reflections::ShelxInstructionsText(data);
        const std::vector<std::string> latt = LinesStartingWith(ins, "LATT");
        ASSERT_EQ(latt.size(), 1u) << c.group;
        EXPECT_EQ(std::stoi(latt[0]), c.latt) << c.group << "\n" << ins;
        EXPECT_EQ(LinesStartingWith(ins, "SYMM").size(), c.symmLines) << c.group;
        EXPECT_TRUE(GroupFromInstructions(ins).is_same_as(data.group.Operations())) << c.group << "\n" << ins;
    }
}

TEST(ShelxInstructions, HoldsCellWavelengthContentsAndEndsWithHklf4) {
    const crystal::CrystalStructure naphthalene =
        crystal::CrystalStructure::Read(EWALD_EXAMPLES_DIR "/naphthalene.cif");
    // Cell, contents and title are replaced below; the wavelength of 0.71073 remains and is the
    // first number of the CELL line.
    ReflectionData data = SmallData("P 1 21/a 1", {});
    data.cell = naphthalene.Cell();
    data.contents = naphthalene.Contents();
    data.title = "naphthalene";
    const std::vector<std::string> lines = Lines(reflections::ShelxInstructionsText(data));
    const std::vector<std::string> expected = {
        "TITL naphthalene",
        "CELL 0.71073 8.2350 6.0030 8.6580 90.000 122.920 90.000",
        "ZERR 4 0.0000 0.0000 0.0000 0.000 0.000 0.000",
        "LATT 1",
        "SYMM 1/2-X, 1/2+Y, -Z",
        "SFAC C",
        "UNIT 20",
        "HKLF 4",
        "END",
    };
    // The whole list is compared, so the order of the lines counts, and so does the absence of a
    // REM line when there is nothing to remark on.
    EXPECT_EQ(lines, expected);
}

// Recorded reflections without a measurement are named in a remark after the title.
TEST(ShelxInstructions, SaysHowManyRecordedReflectionsAreNotMeasured) {
    ReflectionData data = SmallData("P 1", {});
    data.title = "t";
    data.unmeasured = 3;
    const std::vector<std::string> lines = Lines(reflections::ShelxInstructionsText(data));
    ASSERT_GE(lines.size(), 2u);
    // There are no measured reflections here, so the total is 3 + 0 and the line begins "REM 3 of
    // 3". Searching backwards from position 0 can match only at the start of the line.
    EXPECT_EQ(lines[1].rfind("REM 3 of " + std::to_string(3 + data.reflections.size()) +
                                 " recorded reflections unmeasured",
                             0),
              0u)
        << lines[1];
}

TEST(ShelxInstructions, WithoutAStructureCountsCarbonAtomsFromTheVolume) {
    ReflectionData data = SmallData("P 1", {});
    data.cell = {9, 10, 11, 90, 100, 90}; // 974.8 Å³: 54 atoms of 18 Å³
    data.title = "no structure";
    const std::string ins = reflections::ShelxInstructionsText(data);
    // SmallData leaves the contents empty, which is what makes the writer fall back on carbon. The
    // volume is 9 × 10 × 11 × sin 100°, about 975, and 975 / 18 = 54.2 gives 54.
    EXPECT_EQ(LinesStartingWith(ins, "SFAC"), std::vector<std::string>{"C"});
    EXPECT_EQ(LinesStartingWith(ins, "UNIT"), std::vector<std::string>{"54"});
}

// A lattice generated from a structure, with a data set that records some of it.
class ReflectionFiles : public ::testing::Test {
protected:
    // A fixed seed gives the same random numbers on each run, so a failure can be repeated.
    ReflectionFiles() { random.SetFixedSeed(7); }

    // Fills the lattice down to a spacing of dMin ångström. The reciprocal cell is derived from
    // the direct one, so the two geometries passed on agree.
    void Generate(const crystal::CrystalStructure& structure, double dMin) {
        const crystmath::CellGeometry direct(structure.Cell());
        lattice.Generate(crystmath::CellGeometry(direct.reciprocal), direct, dMin, structure.Group(),
                         &structure);
    }

    // Records every `stride`-th point that diffracts, at `wavelength` (ångström).
    void RecordEvery(std::size_t stride, double wavelength = 0.7107) {
        std::vector<diffraction::BeamRecord> beams;
        // The last point is left out; in the lattice built by hand below, that is the origin.
        for (std::size_t i = 0; i + 1 < lattice.Count(); i += stride) {
            // A skipped point is not replaced by its neighbour, so fewer than one in `stride`
            // points may be recorded.
            if (crystal::NeverDiffracts(lattice.Points()[i])) continue;
            diffraction::BeamRecord beam;
            beam.point = i;
            beam.onFrame = true;
            beams.push_back(beam);
        }
        // The data set calls back for the observation of a beam, which is how the chosen
        // wavelength gets stored with the point.
        dataSet.Record(beams, [wavelength](const diffraction::BeamRecord& beam) {
            return reflections::Observation{beam.point, {}, 50, wavelength, beam.direction};
        });
    }

    // Naphthalene to 1.2 Å with every `stride`-th point recorded, each measured as
    // |F|² with a spread that tells equivalents apart.
    ReflectionData MeasuredNaphthalene(std::size_t stride, double wavelength) {
        Generate(naphthalene, 1.2);
        RecordEvery(stride, wavelength);
        return MeasureAll(wavelength);
    }

    // Every recorded point measured, with the source at `sourceWavelength`.
    ReflectionData MeasureAll(double sourceWavelength) {
        for (const std::size_t point : dataSet.Points()) {
            // The factor runs from 1.00 to 1.06 with the point's index, so equivalents of equal
            // |F|² mostly get different intensities and an average can be told from a single
            // value.
            const double intensity =
                *lattice.Intensity(point) * (1.0 + 0.01 * static_cast<double>(point % 7));
            // The added 1 keeps the sigma positive even for an intensity of zero. Add accepts only
            // recorded points, hence the loop over the data set rather than the lattice.
            EXPECT_TRUE(measurements.Add(point, {intensity, std::sqrt(intensity) + 1}));
        }
        return reflections::CollectReflectionData(lattice, dataSet, measurements, sourceWavelength,
                                                  &naphthalene);
    }

    const crystal::CrystalStructure naphthalene =
        crystal::CrystalStructure::Read(EWALD_EXAMPLES_DIR "/naphthalene.cif");
    // The order of these four members matters: each of the later three is built from the one
    // before it, and members are initialised in the order of declaration.
    crystal::RandomSource random;
    crystal::ReciprocalLattice lattice{random};
    reflections::DataSet dataSet{lattice};
    reflections::ReflectionMeasurements measurements{dataSet};
};

TEST_F(ReflectionFiles, MeasurementsOfAReflectionAverage) {
    // Builds four points by hand: 100, 200 and 300 at indices 0 to 2, and the origin last, at
    // index 3.
    lattice.Clear();
    for (int h = 1; h <= 3; ++h)
        lattice.Append({h, 0, 0}, {static_cast<float>(h), 0, 0}, 0.1f);
    lattice.Append({0, 0, 0}, {0, 0, 0}, 0.1f);
    lattice.MarkGenerated();
    RecordEvery(2); // points 0 and 2
    // Point 0 gets two measurements and point 2 one, so the averaging shows beside a value that
    // must stay as it was given.
    EXPECT_TRUE(measurements.Add(0, {100, 6}));
    EXPECT_TRUE(measurements.Add(0, {120, 8}));
    EXPECT_TRUE(measurements.Add(2, {40, 3}));
    // Not recorded, or not a measurement: refused.
    EXPECT_FALSE(measurements.Add(1, {50, 5}));
    EXPECT_FALSE(measurements.Add(99, {50, 5}));
    EXPECT_FALSE(measurements.Add(2, {NAN, 5}));
    EXPECT_FALSE(measurements.Add(2, {50, -1}));
    EXPECT_FALSE(measurements.Add(2, {INFINITY, 1}));

    ASSERT_TRUE(measurements.Of(0));
    EXPECT_DOUBLE_EQ(measurements.Of(0)->intensity, 110);
    EXPECT_DOUBLE_EQ(measurements.Of(0)->sigma, 5); // √(36 + 64) / 2
    EXPECT_EQ(measurements.Repeats(0), 2);
    EXPECT_DOUBLE_EQ(measurements.Of(2)->intensity, 40);
    EXPECT_FALSE(measurements.Of(1));
    EXPECT_EQ(measurements.Count(), 2u);

    // The source wavelength of 1.0 differs from the 0.7107 at which both points were recorded, yet
    // no note is expected below, because the points agree with each other. Without a structure the
    // contents are empty and the title has to say what the intensities are based on.
    ReflectionData data = reflections::CollectReflectionData(lattice, dataSet, measurements, 1.0, nullptr);
    const std::vector<MeasuredReflection> expected = {{1, 0, 0, 110, 5}, {3, 0, 0, 40, 3}};
    EXPECT_EQ(data.reflections, expected);
    EXPECT_EQ(data.unmeasured, 0u);
    EXPECT_TRUE(reflections::ExportNotes(data).empty());
    EXPECT_NE(data.title.find("size factors stand in for |F|"), std::string::npos) << data.title;
    EXPECT_TRUE(data.contents.empty());

    // Restored from its sums, a reflection's measurements are what they were; sums that
    // are no measurements, or a point not recorded, are refused and change nothing.
    const reflections::MeasurementMean sums = *measurements.Sums(0);
    // Restoring replaces what point 2 held: its own 40 with sigma 3 gives way to the mean and the
    // repeat count of point 0.
    EXPECT_TRUE(measurements.Restore(2, sums));
    EXPECT_EQ(measurements.Of(2), measurements.Of(0));
    EXPECT_EQ(measurements.Repeats(2), 2);
    EXPECT_FALSE(measurements.Restore(1, sums));
    // These cover a NaN, an infinity, a negative second value and a count of zero.
    for (const reflections::MeasurementMean& bad :
         {reflections::MeasurementMean(NAN, 1, 1), reflections::MeasurementMean(1, INFINITY, 1),
          reflections::MeasurementMean(1, -1, 1), reflections::MeasurementMean(1, 1, 0)})
        EXPECT_FALSE(measurements.Restore(0, bad));
    EXPECT_EQ(measurements.Repeats(0), 2);
    EXPECT_EQ(measurements.Count(), 2u);

    // A new data set forgets them.
    dataSet.Begin();
    // Only the data set was restarted; the measurements must notice this without being cleared
    // themselves.
    EXPECT_EQ(measurements.Count(), 0u);
    EXPECT_FALSE(measurements.Of(0));
}

TEST_F(ReflectionFiles, TheHklFileHoldsTheDataSetAndMergesToTheUniqueCountOfCompleteness) {
    const ReflectionData data = MeasuredNaphthalene(3, 0.71073);
    EXPECT_EQ(data.title, "naphthalene in P 1 21/a 1");
    // Each recorded point was measured, so none may be dropped or merged on the way into the data.
    ASSERT_EQ(data.reflections.size(), dataSet.Count());

    std::string problem;
    const std::vector<HklfLine> lines = ParseHklf(reflections::HklfText(data.reflections), &problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(lines.size(), dataSet.Count() + 1);
    // Merged by the group's own asymmetric unit, not by the program's merging.
    const gemmi::SpaceGroup& sg = data.group.Entry();
    const gemmi::GroupOps ops = sg.operations();
    const gemmi::ReciprocalAsu asu(&sg);
    std::set<gemmi::Miller> unique;
    // Stops before the closing line of zeros, which would otherwise count as one more unique
    // reflection.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        unique.insert(asu.to_asu({lines[i].h, lines[i].k, lines[i].l}, ops).first);

    reflections::CompletenessTally tally;
    // Points are classified before they are recorded in the tally, with the same limit of 1.2 that
    // generated the lattice, so that possible and recorded reflections refer to the same range.
    tally.Classify(lattice, crystal::LaueMerge(data.group.LaueOperations()), crystal::MarkedAbsent, 1.2);
    for (const std::size_t point : dataSet.Points())
        tally.RecordPoint(point);
    EXPECT_EQ(static_cast<int>(unique.size()), tally.UniqueRecorded());
    // Makes sure that the data set is incomplete; otherwise the counts could agree simply because
    // everything was recorded.
    EXPECT_LT(tally.UniqueRecorded(), tally.UniquePossible());
    EXPECT_EQ(reflections::MergeEquivalents(data.reflections, crystal::LaueMerge(data.group.LaueOperations()))
                  .size(),
              unique.size());
}

// A data set recorded with two anodes: the files give the wavelength most reflections
// were measured at and say how many were not, and the recorded reflections' 2θ is each
// one's own.
TEST_F(ReflectionFiles, AMixedDataSetGivesTheWavelengthOfMostMeasurementsAndSaysSo) {
    Generate(naphthalene, 1.2);
    RecordEvery(2, 1.5418);
    // A point already held keeps its first wavelength. Of the indices 0 to 11, six are recorded at
    // 1.5418 and only 3 and 9 are added here, so copper has the majority.
    RecordEvery(3, 0.71073); // every sixth point is already held at Cu
    // The source is set to a third wavelength that no reflection was recorded at, so the expected
    // 1.5418 can come only from the observations.
    const ReflectionData data = MeasureAll(0.5609);
    std::size_t copper = 0;
    for (const reflections::Observation& seen : dataSet.Observations())
        copper += seen.wavelength == 1.5418;
    ASSERT_GT(copper, dataSet.Count() / 2);
    EXPECT_EQ(data.wavelength, 1.5418);
    EXPECT_EQ(data.otherWavelength, dataSet.Count() - copper);
    const std::vector<std::string> notes = reflections::ExportNotes(data);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], std::to_string(dataSet.Count() - copper) + " of " + std::to_string(dataSet.Count()) +
                            " measured reflections recorded at another wavelength than 1.5418 Angstrom");
    const std::vector<std::string> ins = Lines(reflections::ShelxInstructionsText(data));
    ASSERT_GE(ins.size(), 3u);
    EXPECT_EQ(ins[1], "REM " + notes[0]);
    EXPECT_EQ(ins[2].rfind("CELL 1.54180 ", 0), 0u) << ins[2];

    const std::vector<std::string> csv = Lines(reflections::RecordedReflectionsCsv(lattice, dataSet, false));
    ASSERT_EQ(csv.size(), dataSet.Count() + 1);
    std::map<std::size_t, double> wavelengthOf;
    for (const reflections::Observation& seen : dataSet.Observations())
        wavelengthOf[seen.point] = seen.wavelength;
    // Row 0 holds the column headings. The rows follow the order of the lattice, so the counter
    // advances only for recorded points.
    std::size_t row = 1;
    for (std::size_t i = 0; i < lattice.Count(); ++i) {
        if (!dataSet.Recorded(i)) continue;
        const double d = 1 / lattice.ReciprocalLength(lattice.Points()[i]);
        // Bragg's law, sin θ = λ / 2d: for d = 3 and λ = 1.5418 the sine is 0.257, θ is 14.89° and
        // 2θ is 29.78°. Spacings of at least 1.2 keep the argument below 1.
        const double twoTheta = 2 * std::asin(wavelengthOf[i] / (2 * d)) * 180 / std::numbers::pi;
        std::istringstream fields(csv[row++]);
        std::string field;
        // Five reads leave the fifth column, the angle 2θ, in `field`.
        for (int column = 0; column < 5; ++column)
            std::getline(fields, field, ',');
        EXPECT_NEAR(std::stod(field), twoTheta, 1e-4) << csv[row - 1];
    }
}

TEST_F(ReflectionFiles, GemmiReadsTheMtzFileBack) {
    const ReflectionData data = MeasuredNaphthalene(1, 1.5418);

    testsupport::WrittenFiles files;
    // Goes through a real file because gemmi is asked to open a path.
    const std::string path = files.Write("data.mtz", reflections::MtzFileBytes(data));
    const gemmi::Mtz mtz = gemmi::read_mtz_file(path);

    EXPECT_NEAR(mtz.cell.a, 8.235, 1e-4);
    EXPECT_NEAR(mtz.cell.b, 6.003, 1e-4);
    EXPECT_NEAR(mtz.cell.c, 8.658, 1e-4);
    EXPECT_NEAR(mtz.cell.beta, 122.92, 1e-4);
    // The next line dereferences this pointer, so the test has to stop if gemmi did not recognise
    // the group.
    ASSERT_TRUE(mtz.spacegroup);
    EXPECT_STREQ(mtz.spacegroup->hm, "P 1 21/a 1");
    std::vector<std::pair<std::string, char>> columns;
    for (const gemmi::Mtz::Column& column : mtz.columns)
        columns.emplace_back(column.label, column.type);
    const std::vector<std::pair<std::string, char>> expectedColumns = {
        {"H", 'H'}, {"K", 'H'}, {"L", 'H'}, {"IMEAN", 'J'}, {"SIGIMEAN", 'Q'}};
    EXPECT_EQ(columns, expectedColumns);
    const gemmi::Mtz::Column& imean = mtz.get_column_with_label("IMEAN");
    EXPECT_NEAR(mtz.dataset(imean.dataset_id).wavelength, 1.5418, 1e-6);
    EXPECT_EQ(mtz.dataset(imean.dataset_id).dataset_name, "naphthalene");

    // One row for each unique reflection, each the mean of its equivalents' measurements.
    const gemmi::SpaceGroup& sg = data.group.Entry();
    const gemmi::GroupOps ops = sg.operations();
    const gemmi::ReciprocalAsu asu(&sg);
    // Groups the unmerged intensities by their representative in gemmi's asymmetric unit; the size
    // of the map is the number of rows the file must have.
    std::map<gemmi::Miller, std::vector<double>> equivalents;
    for (const MeasuredReflection& r : data.reflections)
        equivalents[asu.to_asu({r.h, r.k, r.l}, ops).first].push_back(r.intensity);
    ASSERT_EQ(static_cast<std::size_t>(mtz.nreflections), equivalents.size());
    for (std::size_t row = 0; row < equivalents.size(); ++row) {
        // The values lie row after row in one flat array. With five columns, row 2 starts at 10,
        // its IMEAN is at 13 and its SIGIMEAN at 14.
        const std::size_t at = row * mtz.columns.size();
        const gemmi::Miller hkl = mtz.get_hkl(at);
        // The file must use the same representative as gemmi for each group of equivalents.
        // Checking first also keeps the lookup below from quietly adding an empty entry.
        ASSERT_TRUE(equivalents.count(hkl)) << hkl[0] << " " << hkl[1] << " " << hkl[2];
        const std::vector<double>& intensities = equivalents[hkl];
        double mean = 0;
        for (const double intensity : intensities)
            mean += intensity / static_cast<double>(intensities.size());
        // A plain mean, without weights by sigma. The tolerance is relative because the file
        // stores single precision.
        EXPECT_NEAR(mtz.data[at + 3], mean, 1e-5 * mean) << hkl[0] << " " << hkl[1] << " " << hkl[2];
        EXPECT_GT(mtz.data[at + 4], 0.0f);
    }
}

} // namespace
