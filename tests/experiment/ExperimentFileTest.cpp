/*
 * Checks the text format of experiment files: what is written reads back equal, older files still
 * open, and unusable ones are refused with a one-line reason. Most tests start from
 * FilledDocument, format it, edit the text with Replaced or WithList, and parse the result.
 * Refusal turns the parser's exception into a string so that a table of edits can be compared with
 * expected messages. The last test goes through real files on disk instead of strings. The edits
 * search for exact pieces of the formatted text, so a change to FilledDocument's values or to the
 * formatter's spacing must be carried into them.
 */
#include "experiment/ExperimentFile.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using experiment::ExperimentDocument;
using experiment::ExperimentFileError;

// Every field away from its default, with values that need care: floats, a text with
// quotes, line breaks and non-ASCII letters, negative indices.
ExperimentDocument FilledDocument() {
    ExperimentDocument d;
    d.source = {"", 1.2345};
    // 370.5 is more than a full turn and has to come back as it is, not wrapped to 10.5.
    d.angles = {-25, 370.5, -0.1};
    d.detector = {false, 7.3};
    d.shutter = {true, true, 133};
    d.mount.attitude.SetTurnAngle(154.3f);
    d.mount.attitude.SetRollAngle(5.1f);
    // 1e-17 shows that a tiny value is neither rounded to zero nor cut off by a fixed number of
    // decimals.
    d.mount.miscentring = {0.0123, -0.04, 1e-17};
    // -100 is the lowest step accepted: the refusal table changes it to -101 and expects an error.
    d.mount.headSteps = {-100, 7, 100};
    d.display = {1.3f, true};
    d.definition = {{7.1, 8.2, 9.3, 80, 95, 105},
                    0.85,
                    "P -1",
                    "odd \"name\".cif",
                    "data_x\n_cell_length_a 7.1\n# ångström, \"quoted\", back\\slash\n",
                    true};
    d.imaging = {0.45, 2.5};
    // The colour is written as #RRGGBB text, here #12AB3C, which the refusal table shortens by one
    // digit.
    d.frame = {4, {0x12AB3C}};
    d.latticeGenerated = true;
    d.latticeDraws = "5489 1 2 3";
    d.redPoints = {{-1, 0, 2}, {3, -4, 5}};
    // The first reflection taken at its Bragg setting and measured three times, the second
    // recorded with another anode than the source's last, through its point's centre, and
    // never measured.
    d.dataSet = {{{1, 2, -3},
                  {0, 12.5, -33},
                  5,
                  1.2345,
                  {0.6, 0, 0.8},
                  -0.0625,
                  experiment::MeasurementSums{-1234.5678901234567, 0.1 + 0.2, 3}},
                 {{-1, 0, 2}, {20, 0, 0}, 2.1, 1.5406, {0, 1, 0}, 0, std::nullopt}};
    return d;
}

// Comparing documents shows that no field is lost; formatting the parsed document again shows that
// the text is stable too. The default document covers the empty lists and absent values, the
// filled one everything that differs from them.
TEST(ExperimentFile, ADocumentReadsBackEqualAndWritesTheSameBytes) {
    for (const ExperimentDocument& d : {ExperimentDocument(), FilledDocument()}) {
        const std::string text = experiment::FormatExperiment(d);
        const ExperimentDocument read = experiment::ParseExperiment(text);
        EXPECT_EQ(read, d);
        EXPECT_EQ(experiment::FormatExperiment(read), text);
    }
}

// Replaces the first `from` in `text` by `to`; the test fails if there is none.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is changed. The edit of "wavelength": 1.2345 therefore relies on that
    // text belonging to the source.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT_NE does not stop the test, so a missing piece returns the text unchanged instead of
    // calling replace with npos, which would throw.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Returns the parser's message, or "accepted" if it did not throw. Only ExperimentFileError is
// caught; another exception type escapes and fails the calling test.
std::string Refusal(const std::string& text) {
    try {
        experiment::ParseExperiment(text);
    } catch (const ExperimentFileError& e) {
        return e.what();
    }
    return "accepted";
}

// Version 1 kept the detector's distances in the drawing's scene units, 10 mm each.
TEST(ExperimentFile, AVersionOneFileOpensWithItsDistancesInMillimetres) {
    std::string text = experiment::FormatExperiment(FilledDocument());
    // A version 1 text is made from a current one by lowering the number and giving the three
    // distances their old keys and units. Both parts are needed, since the version decides which
    // keys and scale apply.
    text = Replaced(text, "\"version\": 2", "\"version\": 1");
    text = Replaced(text, "\"distance_mm\": 7.3", "\"distance\": 5.25");
    text = Replaced(text, "\"detector_distance_mm\": 5", "\"detector_distance\": 0.5");
    text = Replaced(text, "\"detector_distance_mm\": 2.1", "\"detector_distance\": 2.25");
    const ExperimentDocument read = experiment::ParseExperiment(text);
    // Each old distance is multiplied by 10: 5.25 becomes 52.5, 0.5 becomes 5 and 2.25 becomes
    // 22.5.
    EXPECT_EQ(read.detector.distanceMm, 52.5);
    EXPECT_EQ(read.dataSet[0].detectorDistance, 5.0);
    EXPECT_EQ(read.dataSet[1].detectorDistance, 22.5);
    // Comparing whole documents shows that the conversion touches nothing but the distances.
    ExperimentDocument expected = FilledDocument();
    expected.detector.distanceMm = 52.5;
    expected.dataSet[0].detectorDistance = 5;
    expected.dataSet[1].detectorDistance = 22.5;
    EXPECT_EQ(read, expected);
    // Its scene units are checked against the slider's ends as they were.
    EXPECT_NE(Refusal(Replaced(text, "\"distance\": 5.25", "\"distance\": 21")).find("outside 0 … 20"),
              std::string::npos);
}

// A file that keeps no wavelength for its reflections, as every file did before one
// experiment could mix anodes, recorded them all at the source's.
TEST(ExperimentFile, AReflectionWithoutAWavelengthWasRecordedAtTheSources) {
    const std::string text = experiment::FormatExperiment(FilledDocument());
    // The first reflection shares the source's 1.2345, so its wavelength is left out. The trailing
    // comma and space in the search matter: the source's own entry holds the same key and number
    // and must not match.
    EXPECT_EQ(text.find("\"wavelength\": 1.2345, "), std::string::npos) << "written only when it differs";
    const ExperimentDocument read =
        experiment::ParseExperiment(Replaced(text, "\"wavelength\": 1.5406, ", ""));
    ExperimentDocument expected = FilledDocument();
    // With its 1.5406 removed, the second reflection falls back to the source's 1.2345.
    expected.dataSet[1].wavelength = expected.source.wavelength;
    EXPECT_EQ(read, expected);
}

// `text` with the list after the first `opening` (which ends in "[") holding `items` instead.
std::string WithList(const std::string& text, const std::string& opening, const std::string& items) {
    // The opening must occur in the text. The old items end at the first closing bracket after it,
    // so the list may not contain another list; that bracket itself is kept.
    const std::size_t start = text.find(opening) + opening.size();
    return text.substr(0, start) + items + text.substr(text.find(']', start));
}

TEST(ExperimentFile, RefusesWhatItCannotOpenInOneLineNamingTheField) {
    const std::string good = experiment::FormatExperiment(FilledDocument());
    // Each row makes one fault in an otherwise good file and gives a fragment the message must
    // contain. Limits are probed just outside, such as 3.9 for a cell edge that starts at 4, or
    // -1e-300 for a sum that starts at 0. Where a row tests the type or the meaning of a field the
    // text stays well formed: the "measured" row moves the old object to the key "x". The
    // direction and up vectors 0, 1, 0 and 0, -1, 0 are both of unit length, so only their being
    // parallel is at fault.
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {Replaced(good, "\"version\": 2", "\"version\": 3"),
         "a newer EwaldLab wrote this file (format version 3; this one reads up to 2)"},
        {Replaced(good, "\"version\": 2", "\"version\": 0"), "\"version\" should be a whole number"},
        {Replaced(good, "ewaldlab-experiment", "ewaldlab-report"), "this is not an EwaldLab experiment"},
        {Replaced(good, "\"wavelength\": 1.2345", "\"wavelength\": \"1.2\""),
         "\"source.wavelength\" should be a number"},
        {Replaced(good, "\"wavelength\": 1.2345", "\"wave\": 1.2345"), "\"source.wavelength\" is missing"},
        {Replaced(good, "\"wavelength\": 1.2345", "\"wavelength\": 9"),
         "\"source.wavelength\" is 9, outside 0.1 … 4"},
        {Replaced(good, "\"wavelength\": 1.5406", "\"wavelength\": 0"),
         "\"data_set[1].wavelength\" is 0, outside 0.1 … 4"},
        {Replaced(good, "\"distance_mm\": 7.3", "\"distance_mm\": -1"),
         "\"detector.distance_mm\" is -1, outside 0 … 200"},
        {Replaced(good, "\"intensity\": 133", "\"intensity\": 141"), "\"shutter.intensity\" is 141"},
        {Replaced(good, "\"size\": 4", "\"size\": 4.5"),
         "\"frame.size\" should be a whole number within 3 … 6"},
        {Replaced(good, "\"size\": 4", "\"size\": 7"),
         "\"frame.size\" should be a whole number within 3 … 6"},
        {Replaced(good, "#12AB3C", "#12AB3"), "\"frame.colour\" should be a colour written #RRGGBB"},
        {Replaced(good, "[7.1, 8.2", "[3.9, 8.2"), "\"crystal.cell[0]\" is 3.9, outside 4 … 60"},
        {Replaced(good, "80, 95, 105]", "80, 95, 141]"), "\"crystal.cell[5]\" is 141, outside 55 … 140"},
        {Replaced(good, "80, 95, 105]", "80, 95]"), "\"crystal.cell\" should hold 6 numbers"},
        {Replaced(good, "\"head_steps\": [-100", "\"head_steps\": [-101"), "\"crystal.head_steps[0]\""},
        {Replaced(good, "\"hidden\": true", "\"hidden\": 1"), "\"crystal.hidden\" should be true or false"},
        {Replaced(good, "\"hkl\": [1, 2, -3]", "\"hkl\": [1, 2]"), "\"data_set[0].hkl\" should hold 3"},
        {Replaced(good, "\"circles\": [0, 12.5, -33]", "\"circles\": [0, 12.5, null]"),
         "\"data_set[0].circles[2]\" should be a number"},
        {Replaced(good, "\"intensity_sum\": -1234.5678901234567", "\"intensity_sum\": \"-1234\""),
         "\"data_set[0].measured.intensity_sum\" should be a number"},
        {Replaced(good, "\"variance_sum\": 0.30000000000000004", "\"variance_sum\": -1e-300"),
         "\"data_set[0].measured.variance_sum\" is -1e-300, outside 0 … "},
        {Replaced(good, "\"repeats\": 3", "\"repeats\": 0"),
         "\"data_set[0].measured.repeats\" should be a whole number within 1 … "},
        {Replaced(good, "\"repeats\": 3", "\"repeats\": 2.5"),
         "\"data_set[0].measured.repeats\" should be a whole number"},
        {Replaced(good, "\"repeats\": 3", "\"count\": 3"), "\"data_set[0].measured.repeats\" is missing"},
        {Replaced(good, "\"measured\": {", "\"measured\": [1], \"x\": {"),
         "\"data_set[0].measured\" should be an object"},
        {Replaced(good, "\"bragg_omega_turn\": -0.0625", "\"bragg_omega_turn\": 180.5"),
         "\"data_set[0].bragg_omega_turn\" is 180.5, outside -180 … 180"},
        {Replaced(good, "\"beam\": [0.6, 0, 0.8]", "\"beam\": [0, 0, 0]"),
         "\"data_set[0].beam\" should be a unit vector"},
        {WithList(good, "\"direction\": [", "0, 0, 0"),
         "\"crystal.mount.direction\" should be a unit vector"},
        {WithList(good, "\"up\": [", "1, 1, 0"), "\"crystal.mount.up\" should be a unit vector"},
        {WithList(WithList(good, "\"direction\": [", "0, 1, 0"), "\"up\": [", "0, -1, 0"),
         "\"crystal.mount.up\" should not lie along \"crystal.mount.direction\""},
        {Replaced(good, "\"red_points\": [", "\"red_points\": {"), "line"},
        {good + "x", "more text after the end of the document"},
    };
    for (const auto& c : cases) {
        const std::string refusal = Refusal(c.text);
        // The fragment may stand anywhere in the message, and the message may hold no line break.
        EXPECT_NE(refusal.find(c.says), std::string::npos) << c.says << " → " << refusal;
        EXPECT_EQ(refusal.find('\n'), std::string::npos) << refusal;
    }
    // Cut anywhere, the file is refused.
    for (std::size_t cut = 0; cut < good.size() - 2; cut += 37)
        EXPECT_NE(Refusal(good.substr(0, cut)), "accepted") << cut;
}

TEST(ExperimentFile, ReadsOnlyARegularFileOfAnExperimentsSize) {
    const testsupport::TemporaryFolder dir;
    const std::string folder = dir.Path().string();
    const std::string fifo = folder + "/fifo.ewx", big = folder + "/big.ewx", good = folder + "/good.ewx";
    // Opening a FIFO for reading blocks until a writer appears, so a reader that did not check the
    // file's kind first would hang here instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(good) << experiment::FormatExperiment(FilledDocument());
    {
        std::ofstream out(big);
        out << experiment::FormatExperiment(FilledDocument());
    }
    // truncate lengthens the file to one byte over the limit by filling it with zeros, so no 64 MB
    // of text has to be written.
    ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(experiment::MaxExperimentFileBytes + 1)), 0);

    const auto refusal = [](const std::string& path) {
        try {
            experiment::ReadExperimentFile(path);
        } catch (const ExperimentFileError& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_EQ(refusal(fifo), "this is a FIFO, not an experiment file");
    EXPECT_EQ(refusal(folder), "this is a folder, not an experiment file");
    EXPECT_EQ(refusal(big), "the file is larger than 64 MB");
    EXPECT_EQ(refusal(folder + "/none.ewx"), "there is no such file");
    // The same content at its natural size is accepted, which shows that the refusals above come
    // from the file's kind and size.
    EXPECT_EQ(experiment::ReadExperimentFile(good), FilledDocument());
}

} // namespace
