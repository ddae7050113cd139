/*
 * Checks the command-line tool mostly from outside: a test starts the built program, checks its
 * exit status first, and then compares the JSON report, CSV rows, PNG frame, saved experiment or
 * CBF images with known values or with each other. A few tests call the tool's own classes in this
 * process instead, where they need a simulator to compare with, a stop at a chosen step or a clock
 * they can move. Options are given in the order they should act, and a fixed seed makes runs
 * comparable byte for byte. Failed runs must leave status 2 or an interruption status, one line of
 * error and no output file.
 */
#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "cli/CliSession.h"
#include "cli/JsonReport.h"
#include "crystal/SpaceGroup.h"
#include "indexing/LatticeBasis.h"
#include "scene/SceneBatches.h"
#include "simulator/Simulator.h"
#include "support/CliProcess.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gemmi/symmetry.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using CliRun = testsupport::CliOutcome;
using testsupport::RunCli;

// A text that is not JSON fails the test but does not stop it: the result is then an empty object,
// whose fields read as 0, false or an empty string. Expect further failures after the first one in
// that case.
QJsonObject Parse(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

// The shutter opens before the two circles move, so the crystal is exposed on the way and not only
// at the last setting. The tests that use this list append their outputs to it, and one repeats
// its actions by hand, so a change here must be made there too.
const QStringList ExposedDefaultCell = {"--seed",      "7",  "--generate", "--shutter", "open",
                                        "--two-theta", "20", "--omega",    "30"};

TEST(Cli, ExposedDefaultCellReportsBeamsAndSpotsThatMatchTheFrame) {
    QTemporaryDir dir;
    const QString png = dir.filePath("frame.png");
    // A file name of - sends the report to standard output, where the test reads it from run.out,
    // while the frame goes to a file of the same run.
    const CliRun run = RunCli(ExposedDefaultCell + QStringList{"--json", "-", "--frame", png});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject report = Parse(run.out);
    EXPECT_EQ(report["lattice"]["count"].toInt(), 305);
    EXPECT_TRUE(report["lattice"]["generated"].toBool());
    EXPECT_TRUE(report["shutter_open"].toBool());
    EXPECT_EQ(report["angles"]["omega"].toDouble(), 30.0);
    EXPECT_EQ(report["angles"]["two_theta"].toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(report["wavelength"].toDouble(), 0.7107);

    const QImage frame(png);
    ASSERT_EQ(frame.size(), QSize(600, 600));
    const QJsonArray beams = report["beams"].toArray();
    ASSERT_FALSE(beams.isEmpty());
    int spots = 0, green = 0;
    for (const QJsonValue& v : beams) {
        const QJsonObject b = v.toObject();
        // Colour and on_frame must tell the same story for each beam. The green ones are counted
        // for the comparison with the lattice's red points at the end.
        EXPECT_EQ(b["colour"].toString(), b["on_frame"].toBool() ? "green" : "red");
        green += b["on_frame"].toBool();
        if (!b["spot"].toBool()) continue;
        ++spots;
        // Ties the report to the picture: col and row are used directly as pixel coordinates of
        // the 600 × 600 frame, and the pixel there must be pure white.
        EXPECT_EQ(frame.pixel(b["col"].toInt(), b["row"].toInt()), qRgb(255, 255, 255));
    }
    // Without this the loop could skip all beams and the pixel check would never have run.
    EXPECT_GT(spots, 0);
    // Points recorded by the earlier pass at omega 0 stay red too.
    EXPECT_GE(report["lattice"]["red"].toInt(), green);
}

TEST(Cli, ReportOfTheProcessMatchesTheSimulatorItDrove) {
    const CliRun run = RunCli(ExposedDefaultCell + QStringList{"--json", "-", "--points"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    // The windows' simulator, set up by the same actions: its scene draws what the report tells.
    testsupport::FakeServices fakes;
    toolkit::SettingsStore settings("");
    simulator::Simulator sim(fakes.services, settings, 7);
    cli::CliSession session(sim.Lab());
    // The same steps in the same order as the options of the process, since the order decides what
    // is exposed. The seed is no action here; it went to the simulator's constructor as 7.
    const std::vector<cli::Action> actions = {
        {"--generate", ""}, {"--shutter", "open"}, {"--two-theta", "20"}, {"--omega", "30"}};
    for (const cli::Action& a : actions)
        session.Apply(a);
    std::string expected;
    // The flag is true to go with the --points of the process. The whole text is compared, so
    // number formatting and field order count as well as the values.
    cli::WriteReport(sim.Lab(), true, expected);
    EXPECT_EQ(run.out.toStdString(), expected);

    const QJsonObject report = Parse(run.out);
    const QJsonArray points = report["points"].toArray();
    ASSERT_EQ(points.size(), 305);
    const QJsonObject origin = points.last().toObject();
    // The bitwise OR of three integers is 0 only when all three are 0, so this one check proves
    // that the last listed point is the origin 0 0 0.
    EXPECT_EQ(origin["h"].toInt() | origin["k"].toInt() | origin["l"].toInt(), 0);
    EXPECT_EQ(origin["colour"].toString(), "blue");
    // The scene's cube of reflections holds one line for each beam in the report, so what is drawn
    // and what is told cannot drift apart unnoticed.
    EXPECT_EQ(static_cast<int>(sim.Instrument().reflectionCube->Lines()->Size()),
              report["beams"].toArray().size());
}

TEST(Cli, SweepWithKeepShutterOpenRecordsReflections) {
    QTemporaryDir dir;
    const QString json = dir.filePath("r.json"), png = dir.filePath("f.png");
    // The sweep's values are the axis, then two-theta, omega, phi, distance, number of frames and
    // step. Here omega goes from 0 by 60 steps of -0.5, which gives the -30 checked below, and the
    // distance of 6 is reported unchanged.
    const CliRun run = RunCli({"--seed", "3", "--generate", "--shutter", "open", "--keep-open", "on",
                               "--sweep", "omega,0,0,0,6,60,-0.5", "--json", json, "--frame", png});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject report = Parse(file.readAll());
    EXPECT_DOUBLE_EQ(report["angles"]["omega"].toDouble(), -30.0);
    EXPECT_DOUBLE_EQ(report["detector_distance"].toDouble(), 6.0);
    EXPECT_GT(report["lattice"]["red"].toInt(), 0);
    const QImage frame(png);
    int white = 0;
    // The outermost row and column on each side are left out, so white pixels at the very edge of
    // the picture cannot satisfy the check.
    for (int y = 1; y < frame.height() - 1; ++y)
        for (int x = 1; x < frame.width() - 1; ++x)
            white += frame.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, 0);
}

// The report's fields added since the kept reports: the lattice's definition,
// each listed point's absence and intensity, and the completeness and the data set at the end.
std::string WithoutFieldsAddedSince(const std::string& report) {
    // The expressions are static because building a std::regex is slow and this function is called
    // for several reports. This one takes out cell, resolution, space group and structure in one
    // piece, so it matches only while they stand together in this order. A structure name with an
    // escaped quote would not match, but the kept reports name no structure.
    static const std::regex definition(R"(, "cell": (null|\[[^\]]*\]), "resolution": [^,]+, )"
                                       R"("space_group": (null|"[^"]*"), "structure": (null|"[^"]*"))");
    // The intensity runs up to the closing brace of its point, so it must stay the last field of
    // the point for the brace to be found in the right place.
    static const std::regex point(R"(, "absent": (true|false), "intensity": (null|[^}]+))");
    // The part between the braces spans several lines, which a dot would not match, so [\s\S] is
    // used, and lazily, to stop at the first fitting end. The lookahead demands the report's
    // closing brace without removing it, since the kept reports end with it too.
    static const std::regex atTheEnd(R"(,\n  "completeness": \{[\s\S]*?\]\})"
                                     R"(,\n  "data_set": \{"reflections": \d+, "unique": \d+\}(?=\n\}\n$))");
    std::string old = std::regex_replace(report, definition, "");
    old = std::regex_replace(old, point, "");
    return std::regex_replace(old, atTheEnd, "");
}

// Reports kept from earlier builds: the same options and seed must give the same
// bytes, once the fields added since are taken out; those say "P 1", no structure.
TEST(Cli, ReportsAreByteForByteThoseOfEarlierBuilds) {
    // Each entry pairs a kept file with the options that made it. The four cover a start without a
    // lattice, a triclinic cell with listed points, a phi sweep and a lattice that was bumped and
    // recoloured. Options or seed must not be edited on their own, as the file would no longer
    // belong to them.
    const struct {
        const char* file;
        QStringList args;
    } cases[] = {
        {"start.json", {"--seed", "5"}},
        {"triclinic-points.json", {"--seed",       "7",
                                   "--cell",       "7.1,8.2,9.3,80,95,105",
                                   "--resolution", "2",
                                   "--generate",   "--anode",
                                   "Cu",           "--shutter",
                                   "open",         "--two-theta",
                                   "25",           "--omega",
                                   "-40",          "--phi",
                                   "33",           "--detector-slider",
                                   "120",          "--intensity",
                                   "90",           "--points"}},
        {"phi-sweep.json",
         {"--seed", "3", "--generate", "--shutter", "open", "--keep-open", "on", "--frame-size", "4",
          "--frame-colour", "#102030", "--ewald-scale", "8", "--sweep", "phi,12.3,0,170,4.453,40,1.5"}},
        {"bumped.json",
         {"--seed", "11", "--generate", "--shutter", "open", "--only-detected", "on", "--bump", "5",
          "--reset-colours", "--wavelength-slider", "15000", "--omega", "10"}},
    };
    for (const auto& c : cases) {
        QFile kept(QStringLiteral(EWALD_KEPT_REPORTS "/") + QString::fromLatin1(c.file));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << c.file;
        const CliRun run = RunCli(c.args + QStringList{"--json", "-"});
        ASSERT_EQ(run.status, 0) << c.file << ": " << run.err.toStdString();
        // Both texts are kept: the stripped one is compared with the file, and the full one serves
        // to show that something was stripped.
        const std::string report = run.out.toStdString(), old = WithoutFieldsAddedSince(report);
        EXPECT_EQ(old, kept.readAll().toStdString()) << c.file;

        const QJsonObject lattice = Parse(run.out)["lattice"].toObject();
        const bool generated = lattice["generated"].toBool();
        // Only the first case has no --generate. It has no lattice yet, so its space group is null
        // and its cell an empty array; the others report P 1 and six cell values.
        EXPECT_EQ(lattice["space_group"], generated ? QJsonValue("P 1") : QJsonValue(QJsonValue::Null))
            << c.file;
        EXPECT_TRUE(lattice["structure"].isNull()) << c.file;
        EXPECT_EQ(lattice["cell"].toArray().size(), generated ? 6 : 0) << c.file;
        EXPECT_TRUE(Parse(run.out)["completeness"].isObject()) << c.file;
        const QJsonObject added = Parse(run.out);
        // Two parts of the report count the unique reflections, and they must agree also in runs
        // that recorded nothing.
        EXPECT_EQ(added["data_set"]["unique"], added["completeness"]["unique_recorded"]) << c.file;
        // If the added fields went missing from the report, stripping would change nothing and the
        // comparison above would still pass. Different sizes show that they were there.
        EXPECT_NE(old.size(), report.size()) << c.file;
        // In P 1 no reflection is systematically absent, and without atoms there is no intensity
        // to give. For a report that lists no points the loop has nothing to check.
        for (const QJsonValue& point : Parse(run.out)["points"].toArray()) {
            EXPECT_FALSE(point["absent"].toBool()) << c.file;
            EXPECT_TRUE(point["intensity"].isNull()) << c.file;
        }
    }
}

// A file name is the user's text: quotes, backslashes and control characters must not break the report.
TEST(Cli, AStructuresFileNameIsEscapedInTheReport) {
    QTemporaryDir dir;
    // In the file system the name is rock "salt"\1, a tab and .cif. All three kinds of characters
    // must be escaped in JSON, and parsing the report undoes the escapes, so the field can be
    // compared with the name itself.
    const QString name = QStringLiteral("rock \"salt\"\\1\t.cif");
    ASSERT_TRUE(QFile::copy(QStringLiteral(EWALD_EXAMPLES_DIR "/rock-salt.cif"), dir.filePath(name)));
    const CliRun run = RunCli(QStringList{"--structure", dir.filePath(name), "--generate", "--json", "-"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject report = Parse(run.out);
    EXPECT_EQ(report["lattice"]["structure"].toString(), name);
}

TEST(Cli, StructureAndSpaceGroupActBeforeGenerateAndAreReported) {
    // The structure brings its own cell and space group, so no --cell or --space-group is needed.
    // The options before --generate decide what lattice it makes.
    const CliRun run = RunCli({"--seed", "2", "--structure", EWALD_EXAMPLES_DIR "/rock-salt.cif",
                               "--resolution", "1.5", "--generate", "--json", "-", "--points"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject report = Parse(run.out);
    const QJsonObject lattice = report["lattice"].toObject();
    EXPECT_EQ(lattice["space_group"].toString(), "F m -3 m");
    EXPECT_EQ(lattice["structure"].toString(), "rock-salt.cif");
    EXPECT_EQ(lattice["cell"].toArray(), (QJsonArray{5.64, 5.64, 5.64, 90, 90, 90}));
    EXPECT_EQ(lattice["resolution"].toDouble(), 1.5);
    int checked = 0;
    for (const QJsonValue& v : report["points"].toArray()) {
        // Absolute values make the sum h + k + l zero only at the origin. With signs kept, 1 -1 0
        // would also give 0 and be taken for it.
        const int h = std::abs(v["h"].toInt()), k = std::abs(v["k"].toInt()), l = std::abs(v["l"].toInt());
        // In an F lattice a reflection exists only when the indices are all even or all odd. 1 1 1
        // gives the sums 2 and 2 and is present; 1 0 0 gives 1 and 0 and is absent; 2 1 1 gives 3
        // and 2 and is absent.
        const bool mixedParity = (h + k) % 2 != 0 || (k + l) % 2 != 0;
        EXPECT_EQ(v["absent"].toBool(), mixedParity);
        EXPECT_EQ(v["colour"].toString(), mixedParity ? "dark slate" : h + k + l ? "grey" : "blue");
        // Picks the six reflections of the 2 0 0 family, whose spacing of 5.64 / 2 = 2.82 Å is
        // well inside the limit of 1.5 Å. 1 1 0 has the same sum but no index of 2. The report
        // gives |F|², so the root is compared with 83.
        if (h + k + l == 2 && h * k * l == 0 && (h == 2 || k == 2 || l == 2)) {
            EXPECT_NEAR(std::sqrt(v["intensity"].toDouble()), 83.0, 0.1);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 6); // ±200, ±020, ±002

    // A space group can be given by its number, and the report then shows its symbol. The cubic
    // cell is needed because a cell that does not fit the group is refused at --generate.
    const CliRun numbered =
        RunCli({"--cell", "6,6,6,90,90,90", "--space-group", "229", "--generate", "--json", "-"});
    ASSERT_EQ(numbered.status, 0) << numbered.err.toStdString();
    EXPECT_EQ(Parse(numbered.out)["lattice"].toObject()["space_group"].toString(), "I m -3 m");
}

// One CSV row per reflection of the data set, with d and the Bragg angle of its indices. The sweep's start
// greyed the points recorded before it, which stay in the data set: every red point has its row, and more.
TEST(Cli, RecordedReflectionsAreTheDataSet) {
    QTemporaryDir dir;
    const QString csvPath = dir.filePath("recorded.csv");
    const CliRun run = RunCli({"--seed",
                               "7",
                               "--cell",
                               "7.1,8.2,9.3,80,95,105",
                               "--resolution",
                               "1.5",
                               "--generate",
                               "--anode",
                               "Cu",
                               "--shutter",
                               "open",
                               "--sweep",
                               "omega,25,-40,33,5,60,1",
                               "--drive-to",
                               "1,2,3",
                               "--points",
                               "--json",
                               "-",
                               "--reflections",
                               csvPath});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject report = Parse(run.out);
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The text ends with a line break, so splitting gives one empty entry at the end. With the
    // header that makes two entries that are no reflections, which is why the loop stops one short
    // and the row count below subtracts 2.
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.front(), "h,k,l,d,two_theta");
    EXPECT_TRUE(lines.back().isEmpty()); // every row ends with a line break

    const double wavelength = report["wavelength"].toDouble();
    const QJsonArray cell = report["lattice"]["cell"].toArray();
    ASSERT_EQ(cell.size(), 6);
    QSet<QByteArray> rows;
    for (qsizetype row = 1; row + 1 < lines.size(); ++row) {
        const QList<QByteArray> fields = lines[row].split(',');
        ASSERT_EQ(fields.size(), 5);
        rows.insert(fields[0] + ',' + fields[1] + ',' + fields[2]);
        const double d = fields[3].toDouble();
        // The spacing must lie above the resolution limit given on the command line.
        EXPECT_GT(d, 1.5);
        // Bragg's law solved for 2θ, in degrees. With λ = 1.5418 Å and d = 3 Å the quotient is
        // 0.257, θ is 14.89° and 2θ is 29.78°. The quotient cannot exceed 1 for a reflection that
        // was recorded, since d is then at least λ/2.
        EXPECT_NEAR(fields[4].toDouble(), 2 * std::asin(wavelength / (2 * d)) * 180 / std::numbers::pi, 1e-3);
    }
    // The set drops duplicates, so it has as many members as there are rows only if no reflection
    // is listed twice.
    EXPECT_EQ(rows.size(), lines.size() - 2); // each reflection once
    EXPECT_EQ(rows.size(), report["data_set"]["reflections"].toInteger());
    // One direction only: each red point must have a row, but a row need not have a red point.
    int red = 0;
    for (const QJsonValue& point : report["points"].toArray()) {
        if (point["colour"].toString() != "red") continue;
        ++red;
        EXPECT_TRUE(rows.contains(QByteArray::number(point["h"].toInt()) + ',' +
                                  QByteArray::number(point["k"].toInt()) + ',' +
                                  QByteArray::number(point["l"].toInt())));
    }
    EXPECT_EQ(red, report["lattice"]["red"].toInt());
    EXPECT_GT(rows.size(), red);

    // The driven reflection is recorded, and the completeness counts agree with its shells.
    const QJsonObject completeness = report["completeness"].toObject();
    // The shells are summed by hand and compared with the totals, so a reflection lost between two
    // shells or counted in both would show. The quotient below needs at least one possible
    // reflection.
    int possible = 0, recorded = 0;
    for (const QJsonValue& shell : completeness["shells"].toArray()) {
        possible += shell["possible"].toInt();
        recorded += shell["recorded"].toInt();
    }
    EXPECT_EQ(possible, completeness["unique_possible"].toInt());
    EXPECT_EQ(recorded, completeness["unique_recorded"].toInt());
    EXPECT_DOUBLE_EQ(completeness["overall"].toDouble(), static_cast<double>(recorded) / possible);
    // The drive comes after the sweep with the shutter still open, so the reflection it was sent
    // to must be in the data set whether or not the sweep met it.
    EXPECT_TRUE(rows.contains("1,2,3"));
}

// With a structure the CSV carries each recorded reflection's |F|², as the report lists it.
TEST(Cli, RecordedReflectionsOfAStructureCarryTheirIntensities) {
    QTemporaryDir dir;
    const QString csvPath = dir.filePath("recorded.csv");
    const CliRun run = RunCli({"--structure", EWALD_EXAMPLES_DIR "/rock-salt.cif", "--generate", "--shutter",
                               "open", "--keep-open", "on", "--sweep", "omega,0,0,0,5,90,1", "--points",
                               "--json", "-", "--reflections", csvPath});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Trimming removes the last line break, so here there is no empty entry at the end and, once
    // the header is taken off, the number of lines is the number of reflections.
    QList<QByteArray> lines = csv.readAll().trimmed().split('\n');
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines.takeFirst(), "h,k,l,d,two_theta,intensity");
    const QJsonObject report = Parse(run.out);
    // The points are keyed by the text h,k,l exactly as the CSV writes it, so a row can be looked
    // up without parsing its indices.
    QHash<QByteArray, double> intensities;
    for (const QJsonValue& point : report["points"].toArray())
        intensities.insert(QByteArray::number(point["h"].toInt()) + ',' +
                               QByteArray::number(point["k"].toInt()) + ',' +
                               QByteArray::number(point["l"].toInt()),
                           point["intensity"].toDouble());
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(',');
        ASSERT_EQ(fields.size(), 6);
        const QByteArray hkl = fields[0] + ',' + fields[1] + ',' + fields[2];
        ASSERT_TRUE(intensities.contains(hkl)) << hkl.toStdString();
        // The two outputs may be written with different numbers of digits, so the values are
        // compared within 0.001 and not as text.
        EXPECT_NEAR(fields[5].toDouble(), intensities[hkl], 1e-3) << hkl.toStdString();
    }
    EXPECT_EQ(lines.size(), report["data_set"]["reflections"].toInteger());
}

// The reflections of a CSV export, merged under the Laue group of `spaceGroup` by gemmi's own
// reciprocal asymmetric unit: every reflection maps to its one equivalent there.
std::size_t MergedUnderTheLaueGroup(const QList<QByteArray>& rows, const QString& spaceGroup) {
    // An unknown name gives a null pointer. The exception ends the test with a message that names
    // the group, where going on would dereference null.
    const gemmi::SpaceGroup* group = gemmi::find_spacegroup_by_name(spaceGroup.toStdString());
    if (!group) throw std::runtime_error("unknown space group " + spaceGroup.toStdString());
    const gemmi::ReciprocalAsu asu(group);
    const gemmi::GroupOps operations = group->operations();
    std::set<gemmi::Op::Miller> merged;
    // The rows must come without the CSV header, since its letters would be read as 0 0 0 and add
    // one reflection. Equivalents land on the same indices and the set keeps one of them: in P 1,
    // 1 2 3 and -1 -2 -3 count as one.
    for (const QByteArray& row : rows) {
        const QList<QByteArray> fields = row.split(',');
        merged.insert(
            asu.to_asu({{fields[0].toInt(), fields[1].toInt(), fields[2].toInt()}}, operations).first);
    }
    return merged.size();
}

// Two runs in which the colours and the completeness used to disagree: the sweep's start greys what
// the exposures before it recorded. The export, the report and the completeness now tell one data set.
TEST(Cli, TheExportTheReportAndTheCompletenessTellOneDataSet) {
    QTemporaryDir dir;
    const QString json = dir.filePath("b.json"), csvPath = dir.filePath("b.csv");
    // In the first run four single exposures come before the sweep; in the second one sweep comes
    // before another. The two runs write to the same files, so the second replaces the results of
    // the first after they were checked. --json and --reflections stand in either order, which
    // must not matter.
    const QStringList runs[] = {
        {"--seed", "1", "--generate", "--shutter", "open", "--omega", "10", "--omega", "20", "--omega", "30",
         "--omega", "40", "--sweep", "omega,0,-60,0,5,1,1", "--json", json, "--reflections", csvPath},
        {"--cell", "7.1,8.2,9.3,80,95,105", "--resolution", "1.2", "--generate", "--shutter", "open",
         "--sweep", "omega,0,0,0,5,30,1", "--sweep", "phi,0,0,90,5,30,1", "--reflections", csvPath, "--json",
         json},
    };
    for (const QStringList& args : runs) {
        const std::string name = args.join(' ').toStdString();
        const CliRun run = RunCli(args);
        ASSERT_EQ(run.status, 0) << name << ": " << run.err.toStdString();
        QFile reportFile(json), csv(csvPath);
        ASSERT_TRUE(reportFile.open(QIODevice::ReadOnly)) << name;
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << name;
        const QJsonObject report = Parse(reportFile.readAll());
        QList<QByteArray> rows = csv.readAll().trimmed().split('\n');
        // Takes off the header, which the helper that merges the rows would otherwise read as a
        // reflection.
        rows.removeFirst();

        const QJsonObject dataSet = report["data_set"].toObject();
        // Checks that the object has these two fields and no others. QJsonObject gives its keys in
        // sorted order, so the list must be sorted as well.
        EXPECT_EQ(dataSet.keys(), (QStringList{"reflections", "unique"})) << name;
        EXPECT_EQ(rows.size(), dataSet["reflections"].toInteger()) << name;
        EXPECT_EQ(dataSet["unique"], report["completeness"]["unique_recorded"]) << name;
        // An independent count: gemmi merges the exported rows, and the result must equal the
        // number the tool reports as unique.
        const std::size_t merged = MergedUnderTheLaueGroup(rows, report["lattice"]["space_group"].toString());
        EXPECT_EQ(static_cast<qint64>(merged), dataSet["unique"].toInteger()) << name;
        // Friedel mates recorded both count once.
        EXPECT_LT(static_cast<qint64>(merged), rows.size()) << name;
        // The red points are only those since the sweep's start.
        EXPECT_GT(rows.size(), report["lattice"]["red"].toInteger()) << name;
    }
}

// Near back-scattering (2θ ≥ 178°) the reflection is inside the sphere over less than a degree of ω.
TEST(Cli, DrivesToAReflectionNearBackScattering) {
    // The values are chosen so that the reflection only just fits: at 2θ = 178° the sine of θ is
    // 0.99985, so its spacing is within about 0.02 % of λ/2. A search over ω in whole degrees
    // could step over it.
    const CliRun run = RunCli({"--seed",
                               "1023",
                               "--space-group",
                               "R -3 m:R",
                               "--cell",
                               "6.050,6.050,6.050,87.03,87.03,87.03",
                               "--resolution",
                               "0.89",
                               "--generate",
                               "--anode",
                               "Co",
                               "--detector-slider",
                               "130",
                               "--two-theta",
                               "-5",
                               "--omega",
                               "117",
                               "--phi",
                               "-163",
                               "--shutter",
                               "open",
                               "--drive-to",
                               "-6,-3,-2",
                               "--points",
                               "--json",
                               "-"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject report = Parse(run.out);
    // The absolute value is taken because the circle can reach the reflection on either side.
    EXPECT_GE(std::fabs(report["angles"]["two_theta"].toDouble()), 178.0);
    const QJsonArray points = report["points"].toArray();
    // Arriving at the angle is not enough. The point must be red, which shows that the reflection
    // was in fact recorded at the setting the drive chose.
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [](const QJsonValue& p) {
        return p["h"].toInt() == -6 && p["k"].toInt() == -3 && p["l"].toInt() == -2 &&
               p["colour"].toString() == "red";
    }));
}

// Measured intensities come from detector images; until the data set holds one, the
// reflection files are refused and neither file of the SHELX pair is written.
TEST(Cli, ReflectionFilesAreRefusedWithoutMeasuredIntensitiesAndWriteNothing) {
    QTemporaryDir dir;
    // Only --hkl and --mtz are options; data.ins is the second file that --hkl writes, with the
    // same name and another ending. That is why another output may not be called data.ins either.
    const QString hkl = dir.filePath("data.hkl"), ins = dir.filePath("data.ins"),
                  mtz = dir.filePath("data.mtz");
    const QString csv = dir.filePath("data.csv");
    // When both reflection files are asked for, the message is about --hkl. In the case with ins
    // as --reflections that option is given twice, since each run already has one, and the message
    // is about the later path.
    const struct {
        QStringList args;
        std::string message;
    } cases[] = {
        {{"--hkl", hkl}, "--hkl: the data set holds no reflection with a measured intensity"},
        {{"--mtz", mtz}, "--mtz: the data set holds no reflection with a measured intensity"},
        {{"--hkl", hkl, "--mtz", mtz}, "--hkl: the data set holds no reflection with a measured intensity"},
        {{"--hkl", "-"}, "--hkl: writes two files, so it needs a file name, not -"},
        {{"--reflections", ins, "--hkl", hkl},
         "--hkl: '" + ins.toStdString() + "' is also the --reflections output"},
        {{"--hkl", hkl, "--mtz", ins}, "--mtz: '" + ins.toStdString() + "' is also the --hkl output"},
    };
    for (const auto& c : cases) {
        // A lattice exposed on the frame: the data set has reflections, none measured.
        const CliRun run = RunCli(QStringList{"--example", "naphthalene", "--generate", "--sweep",
                                              "omega,0,-30,0,5,30,1", "--reflections", csv} +
                                  c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err.trimmed().toStdString(), std::string("ewaldlab-cli: ") + c.message);
        // The CSV could have been written, as its data exist, but it must be missing too: one
        // refused output means that none is written.
        for (const QString& path : {hkl, ins, mtz, csv})
            EXPECT_FALSE(QFile::exists(path)) << c.message << " " << path.toStdString();
    }
}

TEST(Cli, BadInputExitsWithStatus2AndWritesNothing) {
    QTemporaryDir dir;
    const QString json = dir.filePath("never.json");
    const struct {
        QStringList args;
        std::string message;
    } cases[] = {
        {{"--frobnicate"}, "--frobnicate: unknown option"},
        {{"--omega"}, "--omega: missing value"},
        {{"--omega", "200"}, "--omega: 200 is outside -180..180"},
        {{"--omega", "nan"}, "--omega: 'nan' is not a whole number"},
        {{"--resolution", "inf"}, "--resolution: 'inf' is not a finite number"},
        {{"--resolution", "1e999"}, "--resolution: '1e999' is not a finite number"},
        {{"--cell", "3,5,5,90,90,90"}, "--cell: Enter a value from 4 to 60 Angstroms."},
        {{"--cell", "5,5,5,60,60,120"}, "--cell: These angles do not form a unit cell."},
        {{"--resolution", "0", "--generate"},
         "--generate: Enter a resolution limit greater than 0 Angstroms."},
        {{"--anode", "W"}, "--anode: 'W' is not one of Ag, Mo, Cu, Co, Fe, Cr"},
        {{"--wavelength", "4.5"}, "--wavelength: 4.5 is outside 0.1..4 angstrom"},
        {{"--distance", "-1"}, "--distance: -1 is outside 0..200 mm"},
        {{"--mosaicity", "6"}, "--mosaicity: 6 is outside 0..5 degrees"},
        {{"--exposure", "0"}, "--exposure: 0 is outside 0.001..3600 seconds"},
        {{"--shutter", "ajar"}, "--shutter: 'ajar' is neither open nor closed"},
        {{"--frame-colour", "red"}, "--frame-colour: 'red' is not a colour of the form #RRGGBB"},
        {{"--sweep", "omega,0,0,0"}, "--sweep: expected 7 comma-separated values, got 'omega,0,0,0'"},
        {{"--cell", "1e61,10,10,90,90,90"}, "--cell: Enter a value from 4 to 60 Angstroms."},
        {{"--cell", "10,10,10,90,90,1e100"}, "--cell: Enter a value from 55 to 140 degrees."},
        {{"--intensity", "+-1"}, "--intensity: '+-1' is not a whole number"},
        {{"--omega", "1.5"}, "--omega: '1.5' is not a whole number"},
        {{"--resolution", "1e-3", "--generate"},
         "--generate: Enter a resolution limit greater than 0 Angstroms. (--resolution 1e-3 was rounded to "
         "0.00)"},
        {{"--frame", json}, "--frame: '" + json.toStdString() + "' is also the --json output"},
        {{"--space-group", "P 7"}, "--space-group: 'P 7' is not a known space group"},
        {{"--structure", dir.filePath("none.cif")}, "--structure: none.cif: there is no such file"},
        {{"--cell", "5,5,6,90,90,90", "--space-group", "229", "--generate"},
         "--generate: The cell does not fit the space group's crystal system."},
        {{"--reflections", json}, "--reflections: '" + json.toStdString() + "' is also the --json output"},
        {{"--drive-to", "1,0"}, "--drive-to: expected 3 comma-separated values, got '1,0'"},
        {{"--drive-to", "1,0,0.5"}, "--drive-to: '0.5' is not a whole number"},
        {{"--generate", "--drive-to", "9,9,9"}, "--drive-to: (9 9 9) is beyond the resolution limit"},
        {{"--space-group", "I m m m", "--cell", "8,9,10,90,90,90", "--resolution", "1.5", "--generate",
          "--drive-to", "1,0,0"},
         "--drive-to: (1 0 0) is systematically absent in I m m m: it never diffracts"},
        {{"--structure", EWALD_EXAMPLES_DIR "/silicon.cif", "--resolution", "1", "--generate", "--drive-to",
          "2,2,2"},
         "--drive-to: (2 2 2) is extinct by the atoms' positions (|F| = 0): it never diffracts"},
        {{"--anode", "Cu", "--resolution", "0.5", "--generate", "--drive-to", "0,0,7"},
         "--drive-to: (0 0 7) lies beyond λ/2: d = 0.714 Å is below 0.771 Å, so no angle brings it onto the "
         "Ewald sphere"},
        {{"--generate", "--detector-slider", "0", "--drive-to", "0,-3,0"},
         "--drive-to: (0 -3 0) cannot reach the detector: no ω and φ bring its beam onto the frame"},
        // Sweep values beyond the ranges of the sweep dialog's fields, as the fields show them.
        {{"--sweep", "omega,1e70,0,0,6,60,-0.3"}, "--sweep: 2T 1e70 is outside -180..180"},
        {{"--sweep", "omega,180.05,0,0,6,60,-0.3"}, "--sweep: 2T 180.05 is outside -180..180"},
        {{"--generate", "--sweep", "omega,0,1e70,0,6,60,1", "--drive-to", "1,0,0"},
         "--sweep: OMEGA 1e70 is outside -360..360"},
        {{"--sweep", "phi,0,0,-360.1,6,60,1"}, "--sweep: PHI -360.1 is outside -360..360"},
        {{"--sweep", "omega,0,0,0,20.01,60,1"}, "--sweep: DIST 20.01 is outside 0..20"},
        {{"--sweep", "omega,0,0,0,-1e308,60,1"}, "--sweep: DIST -1e308 is outside 0..20"},
        {{"--sweep", "omega,0,0,0,6,1e308,1"}, "--sweep: FRAMES 1e308 is outside 0..100000"},
        {{"--sweep", "omega,0,0,0,6,-1,1"}, "--sweep: FRAMES -1 is outside 0..100000"},
        {{"--sweep", "omega,0,0,0,6,60,1e308"}, "--sweep: STEP 1e308 is outside -360..360"},
        {{"--sweep", "omega,0,0,0,6,60,nan"}, "--sweep: 'nan' is not a finite number"},
    };
    for (const auto& c : cases) {
        // A good --json comes first in each run, so a missing report shows that the bad option
        // stopped the run before output. It also lets the cases that name the same file again, as
        // --frame or --reflections, run into it.
        const CliRun run = RunCli(QStringList{"--json", json} + c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err.trimmed().toStdString(), std::string("ewaldlab-cli: ") + c.message);
        EXPECT_FALSE(QFile::exists(json)) << c.message;
    }
    // The options are all valid here and the failure comes from the system, so the message ends
    // with the system's own reason.
    const CliRun unwritable = RunCli({"--json", dir.filePath("no/such/folder/r.json")});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(unwritable.err.toStdString(), "ewaldlab-cli: --json: cannot write '" +
                                                dir.filePath("no/such/folder/r.json").toStdString() +
                                                "': No such file or directory\n");
}

// Values as the window takes them: blanks around and one sign, in every numeric option;
// the sweep's values up to the ends of its fields' ranges.
// The domain's units and the sliders' positions set the same experiment.
TEST(Cli, AngstromAndMillimetresSetTheModelAsTheSlidersDo) {
    QTemporaryDir dir;
    const QString inUnits = dir.filePath("units.ewx"), onSliders = dir.filePath("sliders.ewx");
    // Both runs share the seed and all actions, so the saved files can differ only through the way
    // wavelength and distance were given.
    const QStringList common{"--seed", "2", "--generate", "--shutter", "open", "--omega", "20"};
    const CliRun units =
        RunCli(common + QStringList{"--wavelength", "1.5418", "--distance", "60", "--save", inUnits});
    // The wavelength slider counts in 0.0001 Å, so 15418 is 1.5418 Å. The distance slider runs the
    // other way: 140 stands for 200 - 140 = 60 mm.
    const CliRun sliders = RunCli(common + QStringList{"--wavelength-slider", "15418", "--detector-slider",
                                                       "140", "--save", onSliders});
    ASSERT_EQ(units.status, 0) << units.err.toStdString();
    ASSERT_EQ(sliders.status, 0) << sliders.err.toStdString();
    QFile a(inUnits), b(onSliders);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray saved = a.readAll();
    // Equal bytes alone would also come from two runs that ignored their options, so the
    // wavelength is looked for in the text as well.
    EXPECT_EQ(saved, b.readAll());
    EXPECT_TRUE(saved.contains("\"wavelength\": 1.5418")) << saved.toStdString();

    // Mosaicity and exposure time are checked by their keys in the saved text, which also fixes
    // how the two numbers are written.
    const QString imaging = dir.filePath("imaging.ewx");
    ASSERT_EQ(RunCli({"--mosaicity", "0.75", "--exposure", "2.5", "--save", imaging}).status, 0);
    QFile c(imaging);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    const QByteArray imagingSaved = c.readAll();
    EXPECT_TRUE(imagingSaved.contains("\"mosaic_spread\": 0.75")) << imagingSaved.toStdString();
    EXPECT_TRUE(imagingSaved.contains("\"exposure_time\": 2.5")) << imagingSaved.toStdString();
}

TEST(Cli, NumbersAreReadByOneRuleAndHugeOnesDoNotCrash) {
    // A limit of 1e62 is finite and therefore accepted, unlike 1e999, and no lattice is generated
    // from it here. The sweep uses the ends of the allowed ranges: 180 for two-theta, ±360 for
    // omega, phi and step, and 20 for the distance.
    const CliRun run = RunCli({"--intensity", " +50 ", "--cell", " 5, 6 ,7,90,90,90", "--resolution", "1e62",
                               "--sweep", "omega, +180 ,-360,360,20,3, -360 ", "--json", "-"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject report = Parse(run.out);
    for (const char* circle : {"two_theta", "omega", "phi"})
        EXPECT_TRUE(std::isfinite(report["angles"][circle].toDouble(NAN))) << circle;
    EXPECT_EQ(report["angles"]["two_theta"].toDouble(), 180.0);
    EXPECT_EQ(report["detector_distance"].toDouble(), 20.0);
}

// The sweep dialog's fields show the typed values with their decimals, and the sweep uses what they show.
TEST(Cli, SweepValuesAreThoseTheDialogShows) {
    // With 0 frames the sweep only goes to its start, so the report shows the values it took over.
    // The two do not end alike: 0.05 becomes 0.1, while 4.453 becomes 4.4 and not the 4.5 of
    // rounding to one decimal.
    const CliRun run = RunCli({"--sweep", "omega,0.05,0,0,4.453,0,1", "--json", "-"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject report = Parse(run.out);
    EXPECT_DOUBLE_EQ(report["angles"]["two_theta"].toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(report["detector_distance"].toDouble(), 4.4);
}

// Gives each test a new empty folder for its outputs and lists all that is in it afterwards, so a
// forgotten temporary file shows up as well as a finished output. Inputs must be kept elsewhere or
// be part of the expected list.
class CliOutputTest : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return dir.filePath(name); }
    // FIFOs and links that lead nowhere too, which QDir counts as "system" entries.
    QStringList Entries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir;
};

// A failure to write any output leaves none behind and says why in one line.
TEST_F(CliOutputTest, AFailedOutputLeavesNoFileAndSaysWhy) {
    // On Linux each write to /dev/full fails as on a full disk. The good output is named first in
    // both cases, once the report and once the frame, so the test shows that it does not stay
    // behind when a later one fails.
    const struct {
        QStringList args;
        std::string message;
    } cases[] = {
        {{"--json", PathOf("r.json"), "--frame", "/dev/full"},
         "--frame: cannot write '/dev/full': No space left on device"},
        {{"--frame", PathOf("f.png"), "--json", "/dev/full"},
         "--json: cannot write '/dev/full': No space left on device"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err.toStdString(), "ewaldlab-cli: " + c.message + "\n");
        EXPECT_EQ(Entries(), QStringList()) << c.message;
    }
}

TEST_F(CliOutputTest, AFullDiskIsNoSuccess) {
    QProcess p;
    // Files the process writes cannot grow past 100 bytes, as on a disk that is full.
    p.setChildProcessModifier([] {
        // This code runs in the child between fork and exec, and both an ignored signal and a
        // limit survive the exec. With SIGXFSZ ignored, a write past the limit fails with an
        // error; by default the signal would end the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start(QStringLiteral(EWALDLAB_CLI), {"--json", PathOf("r.json"), "--frame", PathOf("f.png")});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 2);
    // Both outputs would exceed the limit, and the run reports only the first failure, that of the
    // report.
    EXPECT_EQ(p.readAllStandardError().toStdString(), "ewaldlab-cli: --json: cannot write '" +
                                                          PathOf("r.json").toStdString() +
                                                          "': File too large\n");
    EXPECT_EQ(Entries(), QStringList());
}

TEST_F(CliOutputTest, AFailingStandardOutputIsNoSuccess) {
    // The help text goes the same way as a report: if it cannot be written, the run must not claim
    // success. The message begins with the option as it was typed, so -h is not reported as
    // --help.
    for (const QStringList& args : {QStringList{"--json", "-"}, QStringList{"--help"}, QStringList{"-h"}}) {
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(EWALDLAB_CLI), args);
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 2) << args.front().toStdString();
        EXPECT_EQ(p.readAllStandardError().toStdString(),
                  "ewaldlab-cli: " + args.front().toStdString() +
                      ": cannot write standard output: No space left on device\n");
    }
}

// An output given as a link to a file not yet there is written through; the link stays.
TEST_F(CliOutputTest, ADanglingLinkAsAnOutputIsWrittenThrough) {
    // The target has no folder in it, so it is resolved from the folder of the link and not from
    // the working directory of the tool. Replacing the link by a new file would give the right
    // text in the wrong place, hence the check that it is still a link.
    ASSERT_EQ(symlink("report.json", PathOf("link.json").toLocal8Bit().constData()), 0);
    const CliRun run = RunCli({"--seed", "5", "--json", PathOf("link.json")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(PathOf("link.json")).isSymLink());
    QFile report(PathOf("report.json"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    // The same seed without a file gives the text to compare with, so the test need not know the
    // contents of a report.
    EXPECT_EQ(report.readAll(), RunCli({"--seed", "5", "--json", "-"}).out);
    EXPECT_EQ(Entries(), (QStringList{"link.json", "report.json"}));
}

// A write the system refuses, with the signal it would send at its default action:
// the run says why in one line, exits 2 and leaves no staged file behind.
TEST_F(CliOutputTest, AFileSizeLimitOrAClosedPipeEndsTheRunWithNoFileLeft) {
    // With its reading end closed before the run starts, the pipe refuses the very first write,
    // without any race between writer and reader.
    int closedPipe[2];
    ASSERT_EQ(pipe(closedPipe), 0);
    close(closedPipe[0]); // nobody will ever read
    const int pipeWriter = closedPipe[1];
    const struct {
        const char* name;
        // Runs in the child just before the program is started. It may use only calls that are
        // allowed between fork and exec, such as setrlimit and dup2.
        std::function<void()> inChild;
        QStringList outputs;
        std::string message;
    } cases[] = {
        {"file-size limit",
         [] {
             const rlimit limit{100, 100}; // bytes, as after `ulimit -f`
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         {"--json", PathOf("ok.json"), "--reflections", PathOf("r.csv")},
         "--json: cannot write '" + PathOf("ok.json").toStdString() + "': File too large"},
        {"closed pipe",
         [pipeWriter] { dup2(pipeWriter, STDOUT_FILENO); },
         {"--json", "-", "--frame", PathOf("f.png"), "--reflections", PathOf("r.csv")},
         "--json: cannot write standard output: Broken pipe"},
    };
    for (const auto& c : cases) {
        QProcess p;
        p.setChildProcessModifier([&c] {
            // An ignored signal would stay ignored through the exec and hide the problem if this
            // test program had been started that way. With the default action set, the program
            // survives only if it deals with the signals itself, and a normal exit below proves
            // that it does.
            std::signal(SIGXFSZ, SIG_DFL);
            std::signal(SIGPIPE, SIG_DFL);
            c.inChild();
        });
        p.start(QStringLiteral(EWALDLAB_CLI), QStringList{"--seed", "3", "--generate"} + c.outputs);
        ASSERT_TRUE(p.waitForFinished(120000)) << c.name;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(p.exitCode(), 2) << c.name;
        // In both cases other outputs were asked for as well. They are not mentioned, and the
        // folder must be empty.
        EXPECT_EQ(p.readAllStandardError().toStdString(), "ewaldlab-cli: " + c.message + "\n") << c.name;
        EXPECT_EQ(Entries(), QStringList()) << c.name;
    }
    // Kept open until now because the child of the second case copies it onto its standard output.
    close(pipeWriter);
}

TEST_F(CliOutputTest, AFifoIsWrittenThroughAndStaysAFifo) {
    const QByteArray fifo = PathOf("pipe").toLocal8Bit();
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // Open for reading first, so the program's write finds a reader and the pipe holds the report.
    const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const CliRun run = RunCli({"--seed", "5", "--json", PathOf("pipe")});
    // Nothing is read until the tool has ended, so the whole report must fit into the pipe, or the
    // tool would block in its write. 65536 bytes is the usual size of a pipe on Linux.
    QByteArray received(1 << 16, '\0');
    const ssize_t count = read(reader, received.data(), static_cast<std::size_t>(received.size()));
    // Closed before the first assertion that can leave the test, so the descriptor is not left
    // open after a failure.
    close(reader);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // read gives -1 on failure; taken as 0 it leaves an empty text, and the comparison below fails
    // in the normal way.
    received.resize(std::max<qsizetype>(count, 0));
    EXPECT_EQ(received, RunCli({"--seed", "5", "--json", "-"}).out);
    // The word struct is needed because the function stat has the same name. The check shows that
    // the tool wrote into the FIFO and did not put a regular file in its place.
    struct stat status {};
    ASSERT_EQ(stat(fifo.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// Ctrl-C between two steps of long work ends the run without writing any output.
TEST_F(CliOutputTest, AStoppedRunWritesNothing) {
    int steps = 0;
    cli::WorkWatch watch;
    // Answers no three times and yes at the fourth call. Since the count is still 4 at the end,
    // the run did not ask again after it was told to stop, and 1000 bumps were not carried out
    // first.
    watch.stopRequested = [&steps] { return ++steps > 3; };
    std::ostringstream err;
    // Called in this process and not through RunCli, because the watch is an object that cannot be
    // handed to a separate program.
    const int status = cli::RunCommandLine(
        {"--generate", "--bump", "1000", "--json", PathOf("r.json").toStdString()}, watch, err);
    EXPECT_EQ(status, cli::ExitInterrupted);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(err.str(), "ewaldlab-cli: interrupted; no file was written\n");
    EXPECT_EQ(Entries(), QStringList());
}

// Whether process `pid` catches `signal` (its SigCgt mask): from then on the signal
// reaches the program rather than ending it by its default action.
bool CatchesSignal(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    // The line holds a hexadecimal mask in which signal n is bit n - 1: SIGINT, 2, is 0x2 and
    // SIGTERM, 15, is 0x4000. The 7 skips the letters of SigCgt and the colon. If the process is
    // gone, its file cannot be opened and the answer is no.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// A cubic 60 Å cell in P 1 with `atoms` atoms: at 0.5 Å every index up to 30 lies within the
// limit, so sizing the 113 000 Friedel pairs by |F| takes minutes.
QString WriteLargeStructure(const QTemporaryDir& dir, int atoms) {
    QByteArray text = "data_large\n_cell_length_a 60\n_cell_length_b 60\n_cell_length_c 60\n"
                      "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                      "_symmetry_space_group_name_H-M 'P 1'\n"
                      "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                      "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n";
    // Places the atoms on a grid of fortieths, x running fastest, so no two coincide up to 40 × 40
    // × 40 = 64000. Atom 1641 has 1641 % 40 = 1, 41 % 40 = 1 and 1641 / 1600 = 1, which puts it at
    // 0.025 on each axis.
    for (int i = 0; i < atoms; ++i)
        text += QStringLiteral("C%1 C %2 %3 %4 0.02\n")
                    .arg(i)
                    .arg((i % 40) / 40.0)
                    .arg((i / 40 % 40) / 40.0)
                    .arg((i / 1600) / 40.0)
                    .toLatin1();
    const QString path = dir.filePath(QStringLiteral("large.cif"));
    QFile file(path);
    // Comparing the count with the size catches a short write. The file is closed when the
    // function returns, before any caller uses the path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    return path;
}

// SIGINT and SIGTERM stop the run at the next check of its long work, or a blocked
// open of an output nobody reads, and the run writes nothing. The signal is sent once
// the program catches it; the runs would otherwise take minutes or never end.
TEST_F(CliOutputTest, SigintAndSigtermStopLongWorkAndWriteNothing) {
    // A folder apart from the fixture's, so that the large input does not appear in the list of
    // what the run left.
    QTemporaryDir inputs;
    const QString structure = WriteLargeStructure(inputs, 20000);
    const QString fifo = PathOf("unread");
    // Opening a FIFO for writing blocks until someone reads. Nobody does here, so the last case
    // can end only through the signal.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QStringList generation = {"--structure",  structure, "--resolution",   "0.5",
                                    "--generate",   "--json",  PathOf("r.json"), "--frame",
                                    PathOf("f.png")};
    // The statuses follow the shell's rule of 128 plus the signal: 128 + 15 = 143 and 128 + 2 =
    // 130. The program returns them itself, which is why the exit must also count as normal.
    const struct {
        const char* name;
        int signal;
        QStringList args;
        int status;
    } cases[] = {
        {"SIGTERM in a generation", SIGTERM, generation, 143},
        {"SIGINT in a generation", SIGINT, generation, 130},
        {"SIGTERM while opening a FIFO", SIGTERM, {"--json", fifo, "--frame", PathOf("f.png")}, 143},
    };
    for (const auto& c : cases) {
        QProcess p;
        p.start(QStringLiteral(EWALDLAB_CLI), c.args);
        ASSERT_TRUE(p.waitForStarted()) << c.name;
        // Waits for the handler in steps of a millisecond, for at least a minute if need be. A
        // signal sent earlier would end the program by its default action, and the test would fail
        // for the wrong reason.
        for (int polls = 0; polls < 60000 && !CatchesSignal(p.processId(), c.signal); ++polls)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(CatchesSignal(p.processId(), c.signal)) << c.name;
        ASSERT_EQ(kill(static_cast<pid_t>(p.processId()), c.signal), 0) << c.name;
        // Allows 60 seconds, less than the generation would need, so a run that ignored the signal
        // cannot pass by simply finishing.
        ASSERT_TRUE(p.waitForFinished(60000)) << c.name;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(p.exitCode(), c.status) << c.name;
        EXPECT_EQ(p.readAllStandardError(), "ewaldlab-cli: interrupted; no file was written\n") << c.name;
        // The FIFO was made by the test and must still be there. Any other name would be an output
        // or a temporary file of the stopped run.
        EXPECT_EQ(Entries(), QStringList{"unread"}) << c.name;
    }
}

// Progress of long work, on a clock the test moves.
TEST(CliProgress, ShowsOnlyWorkThatRunsLongOnATerminalAsItGoesElsewhereOnceAtTheEnd) {
    // Four steps of 0.1 s end at 0.4 s and show nothing at all. With steps of 1 s the first, at
    // 1.0 s, is still silent and the second, at 2.0 s, is shown. On a terminal each text starts
    // with a carriage return and so overwrites the last; elsewhere there is one line from Finish.
    const struct {
        bool terminal;
        double secondsAStep;
        const char* shown;
    } cases[] = {
        {true, 0.1, ""},
        {false, 0.1, ""},
        {true, 1.0,
         "\r--sweep: 2/4 frames, 2.0 s\r--sweep: 3/4 frames, 3.0 s\r--sweep: 4/4 frames, 4.0 s"
         "\r--sweep: 4/4 frames, 4.0 s\n"},
        {false, 1.0, "--sweep: 4/4 frames, 4.0 s\n"},
    };
    for (const auto& c : cases) {
        double now = 0;
        std::ostringstream log;
        // The clock is a function that reads the variable below by reference, so the loop can move
        // time without waiting. The last member stays empty, as no stop is wanted here.
        cli::WorkWatch watch{[&now] { return now; }, &log, c.terminal, {}};
        cli::LongWork work(watch, "--sweep", 4, "frames");
        for (long i = 1; i <= 4; ++i) {
            // Time moves before the step is reported, so the first step is seen at one full
            // interval and not at 0.
            now += c.secondsAStep;
            work.Done(i);
        }
        work.Finish();
        EXPECT_EQ(log.str(), c.shown) << c.terminal << " " << c.secondsAStep;
    }
}

TEST(Cli, VersionIsTheProjectsVersion) {
    // The version is joined to the text when the test is compiled, so test and tool must be built
    // with the same EWALD_VERSION.
    const CliRun run = RunCli({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "ewaldlab-cli " EWALD_VERSION "\n");
    EXPECT_TRUE(run.err.isEmpty());
}

TEST(Cli, ExampleListNamesTheExamplesInTheMenusOrder) {
    const CliRun run = RunCli({"--example", "list"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // One name on each line and nothing else, so a script can read it. A new example changes this
    // text and also the list in the refusals tested further down.
    EXPECT_EQ(run.out, "rock-salt\nsilicon\nsodium\nnaphthalene\n");
}

// The build tree's program finds the build's copy of the examples, not the source tree's.
TEST(Cli, AnExampleLoadsAsItsFileDoes) {
    const QStringList after = {"--resolution", "1.5", "--generate", "--shutter", "open",
                               "--omega",      "30",  "--json",     "-",         "--points"};
    // Seed and later options are equal in both runs, so the way the structure was named is the
    // only difference, and it must leave no trace in the report.
    const CliRun byName = RunCli(QStringList{"--seed", "3", "--example", "rock-salt"} + after);
    const CliRun byFile =
        RunCli(QStringList{"--seed", "3", "--structure", EWALD_EXAMPLES_DIR "/rock-salt.cif"} + after);
    ASSERT_EQ(byName.status, 0) << byName.err.toStdString();
    ASSERT_EQ(byFile.status, 0) << byFile.err.toStdString();
    EXPECT_EQ(byName.out, byFile.out);
    const QJsonObject report = Parse(byName.out);
    EXPECT_EQ(report["lattice"]["structure"].toString(), "rock-salt.cif");
}

TEST(Cli, AnUnknownExampleIsRefusedWithTheNamesThatExist) {
    // The texts are compared whole, including the line break, so the refusal is exactly one line.
    // A file name with its ending is no example name, and --version, like list, is understood only
    // when it stands alone.
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{"--example", "salt", "--json", "-"},
         "ewaldlab-cli: --example: 'salt' is not an example (rock-salt, silicon, sodium, naphthalene)\n"},
        {{"--example", "rock-salt.cif"},
         "ewaldlab-cli: --example: 'rock-salt.cif' is not an example (rock-salt, silicon, sodium, "
         "naphthalene)\n"},
        // "list" answers only on its own.
        {{"--example", "list", "--generate"},
         "ewaldlab-cli: --example: 'list' is not an example (rock-salt, silicon, sodium, naphthalene)\n"},
        {{"--version", "--generate"}, "ewaldlab-cli: --version: unknown option\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err, c.error);
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// QString writes a double with up to six significant digits, so 104.5 stays 104.5 and 90 has no
// decimals. A test cell with more digits than that would reach the tool rounded.
QString CellText(const crystmath::UnitCell& c) {
    return QString("%1,%2,%3,%4,%5,%6").arg(c.a).arg(c.b).arg(c.c).arg(c.alpha).arg(c.beta).arg(c.gamma);
}

// Expects the order a, b, c, alpha, beta, gamma, as CellText writes it. A value that is no array,
// or a shorter one, gives zeros, so check that the field exists before calling.
crystmath::UnitCell CellOf(const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    return {a[0].toDouble(), a[1].toDouble(), a[2].toDouble(),
            a[3].toDouble(), a[4].toDouble(), a[5].toDouble()};
}

// Lengths may differ by 0.5 % of the true value, which is 0.03 Å at 6 Å, and angles by 0.3°. The
// found cell comes from spots on a picture, so it cannot be expected to be exact.
void ExpectCellNear(const crystmath::UnitCell& found, const crystmath::UnitCell& truth, const char* what) {
    const double pairs[][2] = {{found.a, truth.a}, {found.b, truth.b}, {found.c, truth.c}};
    for (const auto& [f, t] : pairs)
        EXPECT_NEAR(f, t, 0.005 * t) << what;
    const double angles[][2] = {
        {found.alpha, truth.alpha}, {found.beta, truth.beta}, {found.gamma, truth.gamma}};
    for (const auto& [f, t] : angles)
        EXPECT_NEAR(f, t, 0.3) << what;
}

// Every Bravais lattice swept and indexed from the command line: the Niggli cell is gemmi's
// reduction of the true one, its lattice is offered, and its conventional cell is a right answer.
TEST(Cli, FindsTheCellOfEveryBravaisLatticeAndAcceptsItAsAnAnswer) {
    // The cells avoid accidental equal lengths or right angles that their lattice does not demand,
    // since these would fit a higher symmetry as well. The groups of the centred lattices carry
    // the centring in their first letter.
    const struct {
        const char* symbol;
        crystmath::UnitCell cell;
        const char* group;
        const char* omega; // where the sweep starts
    } cases[] = {
        {"aP", {5.1, 6.3, 7.4, 78, 85, 96}, "P -1", "-20"},
        {"mP", {5.5, 7.2, 9.1, 90, 104.5, 90}, "P 1 21/c 1", "10"},
        {"mC", {9.8, 6.1, 7.3, 90, 112, 90}, "C 1 2/m 1", "40"},
        {"oP", {5.3, 6.9, 8.2, 90, 90, 90}, "P 21 21 21", "-60"},
        {"oC", {6.2, 9.5, 5.7, 90, 90, 90}, "C m c m", "0"},
        {"oI", {5.4, 6.8, 8.9, 90, 90, 90}, "I m m m", "30"},
        {"oF", {5.9, 7.7, 9.6, 90, 90, 90}, "F m m m", "-30"},
        {"tP", {6.1, 6.1, 8.4, 90, 90, 90}, "P 4/m m m", "50"},
        {"tI", {5.2, 5.2, 9.7, 90, 90, 90}, "I 4/m m m", "-45"},
        {"hP", {5.7, 5.7, 7.9, 90, 90, 120}, "P 63/m m c", "15"},
        {"hR", {5.5, 5.5, 18.2, 90, 90, 120}, "R -3 m", "-10"},
        {"cP", {5.3, 5.3, 5.3, 90, 90, 90}, "P m -3 m", "25"},
        {"cI", {6.4, 6.4, 6.4, 90, 90, 90}, "I m -3 m", "-35"},
        {"cF", {8.1, 8.1, 8.1, 90, 90, 90}, "F m -3 m", "5"},
    };
    for (const auto& c : cases) {
        // Adds the lattice's symbol to each failure in this round, including those from
        // ExpectCellNear, which knows nothing of the loop.
        SCOPED_TRACE(c.symbol);
        // The shutter is kept open over a sweep of 90 steps of 1°, so --find-cell has the spots of
        // a quarter turn to work on. It must come after the sweep, and --answer after the group
        // and cell are set.
        const CliRun run = RunCli({"--seed",
                                   "12",
                                   "--cell",
                                   CellText(c.cell),
                                   "--space-group",
                                   c.group,
                                   "--resolution",
                                   "1",
                                   "--generate",
                                   "--shutter",
                                   "open",
                                   "--keep-open",
                                   "on",
                                   "--sweep",
                                   QString("omega,0,%1,0,5,90,1").arg(c.omega),
                                   "--find-cell",
                                   "--answer",
                                   QString(c.symbol) + "," + CellText(c.cell),
                                   "--json",
                                   "-"});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonObject report = Parse(run.out);
        const QJsonObject indexing = report["indexing"].toObject();
        // Indexing can refuse without failing the run. The field is then missing, and the message
        // shows the reason given in the report.
        ASSERT_TRUE(indexing.contains("niggli_cell")) << indexing["refusal"].toString().toStdString();
        // The true cell is conventional and may be centred, while the Niggli cell is primitive, so
        // the centring is needed to reduce it. The F cube of 8.1 Å becomes a cell with three edges
        // of 8.1 / √2 = 5.73 Å and three angles of 60°.
        const char centring = crystal::SpaceGroup::Find(c.group, &c.cell)->Centring();
        ExpectCellNear(CellOf(indexing["niggli_cell"]),
                       indexing::ReducedPrimitiveBasis(c.cell, centring).Cell(), "Niggli cell");
        EXPECT_GT(indexing["indexed_fraction"].toDouble(), 0.9);
        EXPECT_EQ(indexing["esd"].toArray().size(), 6);
        EXPECT_LT(indexing["rmsd_px"].toDouble(), 3.0);
        QStringList symbols;
        for (const QJsonValue& lattice : indexing["lattices"].toArray())
            symbols << lattice["symbol"].toString();
        // Asks only that the true lattice is among those offered, since one cell can be described
        // by several lattices of lower symmetry too.
        EXPECT_TRUE(symbols.contains(c.symbol)) << symbols.join(' ').toStdString();
        EXPECT_TRUE(report["answer"]["correct"].toBool())
            << report["answer"]["message"].toString().toStdString();
    }
}

// A mystery crystal: the report hides the cell, group, structure and every h k l, yet
// indexing and answers still work, and a wrong answer says so.
TEST(Cli, AHiddenCrystalIsHiddenInTheReport) {
    const QStringList mystery = {"--seed",         "9",          "--example", "rock-salt",
                                 "--hide-crystal", "--generate", "--shutter", "open",
                                 "--keep-open",    "on",         "--sweep",   "omega,0,0,0,5,60,1",
                                 "--find-cell",    "--points",   "--json",    "-"};
    // The right cell edges without a lattice symbol. The tool must call this wrong and say why,
    // although the true crystal is a cube of this size.
    const CliRun run = RunCli(mystery + QStringList{"--answer", "5.64,5.64,5.64,90,90,90"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject report = Parse(run.out);
    const QJsonObject lattice = report["lattice"].toObject();
    for (const QString field : {"cell", "space_group", "structure"})
        EXPECT_EQ(lattice[field].toString(), "hidden") << field.toStdString();
    const QJsonArray beams = report["beams"].toArray(), points = report["points"].toArray();
    ASSERT_FALSE(points.isEmpty());
    // Beams and points are two separate lists, and indices left in either one would give the
    // crystal away.
    for (const QJsonArray& list : {beams, points})
        for (const QJsonValue& entry : list)
            for (const QString index : {"h", "k", "l"})
                ASSERT_EQ(entry[index].toString(), "hidden");
    // Searches the raw text and not single fields, so a name that slipped into any other place,
    // such as a message, is found too.
    EXPECT_FALSE(run.out.contains("rock-salt"));
    EXPECT_FALSE(run.out.contains("F m -3 m"));
    // Hiding covers the truth but not what the user works out from the spots, so the cell that was
    // found is still reported.
    EXPECT_TRUE(report["indexing"].toObject().contains("niggli_cell"));
    // The conventional cubic cell without its centring is four times the primitive cell.
    EXPECT_FALSE(report["answer"]["correct"].toBool());
    // The cube has 5.64³ = 179.4 Å³ and its primitive cell a quarter of that, 44.9 Å³.
    EXPECT_TRUE(report["answer"]["message"].toString().contains("4 times"));

    // Shown again, the same run reports the crystal.
    const QJsonObject shown =
        Parse(RunCli(QStringList(mystery).replaceInStrings("--hide-crystal", "--generate")).out);
    EXPECT_EQ(shown["lattice"]["space_group"].toString(), "F m -3 m");
    // An index must be a number again; the word hidden would be a string.
    EXPECT_EQ(shown["points"].toArray()[0][QString("h")].type(), QJsonValue::Double);
}

// Too few spots are refused in the report; a bad answer is refused on the command line.
TEST(Cli, FindCellRefusesTooFewSpotsAndAnswersAreChecked) {
    // No shutter option and no sweep, so there is too little to index. That is a result and not a
    // mistake of the user, which is why the status stays 0 and the reason stands in the report.
    const CliRun few = RunCli({"--generate", "--find-cell", "--json", "-"});
    ASSERT_EQ(few.status, 0) << few.err.toStdString();
    EXPECT_TRUE(
        Parse(few.out)["indexing"].toObject()["refusal"].toString().contains("at least 10 recorded spots"));
    // Five values without a symbol, a symbol that names no lattice, and a word in the place of a
    // number. Unlike a wrong but readable answer, these stop the run, and no report is printed.
    for (const char* bad : {"5,5,5,90,90", "xY,5,5,5,90,90,90", "5,5,five,90,90,90"}) {
        const CliRun run = RunCli({"--generate", "--answer", bad, "--json", "-"});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_TRUE(run.err.contains("--answer")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

} // namespace

namespace {

// The files' summaries as CBFlib's Python binding reads them.
QJsonArray ReadWithPycbf(const QStringList& files) {
    // Needs Python 3 with pycbf at this fixed path. The script gets all files in one call and
    // prints a JSON array, which the tests read in the order of the files given.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList(QStringLiteral(EWALD_CBF_SUMMARY)) + files);
    p.waitForFinished(120000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

// Sorted by name, which is also the order of recording, because the frame numbers are filled up
// with zeros to five digits.
QStringList Frames(const QDir& dir) {
    QStringList files;
    for (const QString& name : dir.entryList({"*.cbf"}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

TEST(CliImages, AnOmegaSweepWritesOneMiniCbfAFrameThatPycbfReads) {
    QTemporaryDir dir;
    const QString images = QDir(dir.path()).filePath("images");
    const CliRun run =
        RunCli({"--seed", "5", "--generate", "--sweep", "omega,0,10,0,5,4,0.5", "--images", images});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList files = Frames(QDir(images));
    ASSERT_EQ(files.size(), 4);
    EXPECT_TRUE(files[0].endsWith("frame_00001.cbf"));
    const QJsonArray frames = ReadWithPycbf(files);
    ASSERT_EQ(frames.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // This sweep has two-theta at 0 and turns omega, and its files declare the GENERIC_MINI
        // convention with the geometry as text lines in the header.
        const QJsonObject f = frames[i].toObject();
        EXPECT_EQ(f["convention"].toString(), "GENERIC_MINI");
        EXPECT_EQ(f["fast"].toInt(), 364);
        EXPECT_EQ(f["slow"].toInt(), 364);
        const QString header = f["header"].toString();
        // Each frame starts where the one before ended: 10.0000, 10.5000, 11.0000 and 11.5000. The
        // number is written with four decimals, so the format is checked along with the value. The
        // sweep's distance of 5 is in centimetres and appears as 0.05 m.
        EXPECT_TRUE(header.contains(QString("# Start_angle %1 deg.").arg(10 + 0.5 * i, 0, 'f', 4))) << i;
        EXPECT_TRUE(header.contains("# Angle_increment 0.5000 deg."));
        EXPECT_TRUE(header.contains("# Detector_distance 0.05 m"));
        EXPECT_TRUE(header.contains("# Wavelength 0.7107 A"));
        // A background of a few counts a pixel, never negative, and spots well above it.
        const double mean = f["sum"].toDouble() / (364.0 * 364.0);
        EXPECT_GE(f["least"].toInt(), 0);
        EXPECT_GT(mean, 3.0);
        EXPECT_GT(f["largest"].toInt(), 100 * mean);
    }
}

TEST(CliImages, APhiSweepAtTwoThetaWritesTheFullGeometryAndASeedRepeatsIt) {
    QTemporaryDir dir;
    const QString first = QDir(dir.path()).filePath("first"), second = QDir(dir.path()).filePath("second");
    // The list is used for both runs, and only the folder differs. The seed is what makes the two
    // sets equal.
    const QStringList run = {"--seed", "9", "--generate", "--sweep", "phi,25,0,30,5,2,1"};
    ASSERT_EQ(RunCli(run + QStringList{"--images", first}).status, 0);
    ASSERT_EQ(RunCli(run + QStringList{"--images", second}).status, 0);
    const QJsonArray frames = ReadWithPycbf(Frames(QDir(first)));
    ASSERT_EQ(frames.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject f = frames[i].toObject();
        // With phi turning and two-theta at 25 the files declare no convention. The geometry is
        // read through rotation instead, whose two values are the start angle of the frame and its
        // width: 30 and 1, then 31 and 1.
        EXPECT_FALSE(f.contains("convention"));
        EXPECT_NEAR(f["wavelength"].toDouble(), 0.7107, 1e-9);
        const QJsonArray rotation = f["rotation"].toArray();
        EXPECT_NEAR(rotation[0].toDouble(), 30 + i, 1e-9);
        EXPECT_NEAR(rotation[1].toDouble(), 1.0, 1e-9);
    }
    for (const char* name : {"frame_00001.cbf", "frame_00002.cbf"}) {
        QFile a(QDir(first).filePath(name)), b(QDir(second).filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Comparing all bytes covers the noise in the background and also shows that the files
        // hold nothing that changes from run to run, such as a time.
        EXPECT_EQ(a.readAll(), b.readAll()) << name;
    }
}

// A run into a folder an earlier run recorded into follows on after its frames, leaves
// them as they were, and warns once where its own start.
TEST(CliImages, ARunIntoAUsedFolderFollowsOnAndSaysWhere) {
    QTemporaryDir dir;
    const QString images = QDir(dir.path()).filePath("images");
    // Two sweeps of 2 and 1 frames, so the first run writes numbers 1 to 3 and the second 4 to 6.
    // With two sweeps the test also shows that the warning is not repeated for the second one.
    const QStringList sweeps = {"--generate", "--sweep", "omega,0,0,0,5,2,1", "--sweep", "omega,0,5,0,5,1,1"};
    ASSERT_EQ(RunCli(sweeps + QStringList{"--images", images}).status, 0);
    QFile first(QDir(images).filePath("frame_00001.cbf"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray before = first.readAll();
    // The same object is opened again later. Without closing it that open would fail, and a new
    // one starts reading at the beginning.
    first.close();

    const CliRun again = RunCli(sweeps + QStringList{"--images", images});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(again.err.count("warning"), 1) << again.err.toStdString();
    EXPECT_TRUE(
        again.err.contains("up to frame_00003.cbf: the next sweep's frames follow on from frame_00004.cbf"))
        << again.err.toStdString();
    const QStringList files = Frames(QDir(images));
    ASSERT_EQ(files.size(), 6);
    EXPECT_TRUE(files[5].endsWith("frame_00006.cbf"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), before);
}

TEST(CliImages, SweepsNumberTheirFramesOnAndAnUnwritableFolderStopsWithOneMessage) {
    QTemporaryDir dir;
    const QString images = QDir(dir.path()).filePath("images");
    // The second sweep continues the numbers of the first, giving 2 + 3 = 5 frames. Starting again
    // at 1 would overwrite two frames and leave only three files.
    const CliRun run = RunCli(
        {"--generate", "--sweep", "omega,0,0,0,5,2,1", "--sweep", "omega,0,0,0,5,3,1", "--images", images});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList files = Frames(QDir(images));
    ASSERT_EQ(files.size(), 5);
    EXPECT_TRUE(files[4].endsWith("frame_00005.cbf"));

    // A plain file where the folder should be: nothing can be written into it.
    const QString blocked = QDir(dir.path()).filePath("blocked");
    // Opening for writing and closing is enough to create an empty file under the name the tool
    // needs for its folder.
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const CliRun refused = RunCli({"--generate", "--sweep", "omega,0,0,0,5,3,1", "--images", blocked});
    EXPECT_NE(refused.status, 0);
    // Three frames were asked for, but the run stops at the first that cannot be written, so there
    // is one line and it names frame 1. The last check makes sure that the frames did not land
    // beside the blocked name.
    EXPECT_EQ(refused.err.count('\n'), 1) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("frame_00001.cbf")) << refused.err.toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.cbf"}, QDir::Files).isEmpty());
}

} // namespace
