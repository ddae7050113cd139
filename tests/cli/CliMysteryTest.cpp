// A mystery crystal on the command line: every output leaves out its h k l and cell or
// refuses, and a mystery experiment file hides the crystal yet checks answers.
#include "support/CliProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

using testsupport::ReadAll;
using testsupport::RunCli;
using Outcome = testsupport::CliOutcome;

QJsonObject Parse(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// Rock salt measured over 30° of ω, shown or hidden.
QStringList RockSalt(bool hidden) {
    QStringList args = {"--seed", "9", "--example", "rock-salt"};
    if (hidden) args << "--hide-crystal";
    return args + QStringList{"--generate", "--shutter",         "open", "--keep-open", "on",
                              "--sweep",    "omega,0,0,0,5,30,1"};
}

// One output of the same crystal shown and hidden: how each run ended and the folder it wrote in.
struct OutputRuns {
    Outcome shown, hidden;
    QDir shownDir, hiddenDir;
};

// Both runs ended well.
::testing::AssertionResult BothDone(const OutputRuns& r) {
    for (const Outcome* run : {&r.shown, &r.hidden})
        if (run->status != 0)
            return ::testing::AssertionFailure()
                   << "status " << run->status << ": " << run->err.toStdString();
    return ::testing::AssertionSuccess();
}

// Refused while hidden, with nothing written; written while shown.
void ExpectRefusedWhileHidden(const OutputRuns& r, const char* option, const QStringList& files) {
    EXPECT_EQ(r.shown.status, 0) << r.shown.err.toStdString();
    for (const QString& file : files)
        EXPECT_TRUE(r.shownDir.exists(file)) << file.toStdString();
    EXPECT_EQ(r.hidden.status, 2);
    // After the progress lines, one line naming the option.
    const QByteArray refusal = r.hidden.err.mid(r.hidden.err.indexOf("ewaldlab-cli: "));
    EXPECT_TRUE(
        refusal.toLower().startsWith("ewaldlab-cli: " + QByteArray(option) + ": the crystal is hidden"))
        << r.hidden.err.toStdString();
    EXPECT_EQ(refusal.count('\n'), 1);
    EXPECT_TRUE(r.hiddenDir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

QList<QByteArray> Rows(const QByteArray& csv) {
    QList<QByteArray> rows = csv.split('\n');
    rows.removeAll(QByteArray());
    return rows;
}

struct OutputCase {
    const char* output;
    QStringList args; // "@" stands for the run's folder
    std::function<void(const OutputRuns&)> check;
};

// Each output a run can write, for a crystal shown and the same crystal hidden: the reflection
// files are refused, the rest leave out the indices and what would give the lattice away.
TEST(CliMystery, EveryOutputOfAHiddenCrystalLeavesOutItsIndicesOrRefuses) {
    const OutputCase cases[] = {
        {"--reflections",
         {"--reflections", "@/r.csv"},
         [](const OutputRuns& r) {
             ASSERT_TRUE(BothDone(r));
             QList<QByteArray> shown = Rows(ReadAll(r.shownDir.filePath("r.csv")));
             QList<QByteArray> hidden = Rows(ReadAll(r.hiddenDir.filePath("r.csv")));
             ASSERT_GT(shown.size(), 5);
             EXPECT_EQ(shown.takeFirst(), "h,k,l,d,two_theta,intensity");
             EXPECT_EQ(hidden.takeFirst(), "d,two_theta,intensity");
             // The same reflections without their indices, from the largest d down.
             QList<QByteArray> unindexed;
             for (const QByteArray& row : shown)
                 unindexed << row.split(',').mid(3).join(',');
             const auto d = [](const QByteArray& row) { return row.split(',')[0].toDouble(); };
             EXPECT_TRUE(
                 std::is_sorted(hidden.begin(), hidden.end(),
                                [&](const QByteArray& x, const QByteArray& y) { return d(x) > d(y); }));
             std::sort(unindexed.begin(), unindexed.end());
             std::sort(hidden.begin(), hidden.end());
             EXPECT_EQ(hidden, unindexed);
         }},
        {"--hkl",
         {"--hkl", "@/data.hkl"},
         [](const OutputRuns& r) {
             ExpectRefusedWhileHidden(r, "--hkl", {"data.hkl", "data.ins"});
         }},
        {"--mtz",
         {"--mtz", "@/data.mtz"},
         [](const OutputRuns& r) { ExpectRefusedWhileHidden(r, "--mtz", {"data.mtz"}); }},
        {"--drive-to",
         {"--drive-to", "2,0,0", "--json", "@/report.json"},
         [](const OutputRuns& r) { ExpectRefusedWhileHidden(r, "--drive-to", {"report.json"}); }},
        {"--points",
         {"--points", "--json", "@/report.json"},
         [](const OutputRuns& r) {
             ASSERT_TRUE(BothDone(r));
             const QJsonObject shown = Parse(ReadAll(r.shownDir.filePath("report.json")));
             const QJsonObject hidden = Parse(ReadAll(r.hiddenDir.filePath("report.json")));
             EXPECT_EQ(shown["points"].toArray().size(), shown["lattice"]["count"].toInteger());
             // Hidden, only the recorded points the view draws, where the shown run has them.
             QJsonArray recorded, listed;
             for (const QJsonValue& p : shown["points"].toArray())
                 if (p["colour"] == "red") recorded << p["position"];
             for (const QJsonValue& p : hidden["points"].toArray()) {
                 listed << p["position"];
                 for (const char* index : {"h", "k", "l"})
                     EXPECT_EQ(p[index], "hidden");
             }
             EXPECT_FALSE(recorded.isEmpty());
             EXPECT_EQ(listed, recorded);
             EXPECT_EQ(listed.size(), hidden["lattice"]["red"].toInteger());
         }},
        {"--images",
         {"--images", "@/frames"},
         [](const OutputRuns& r) {
             ASSERT_TRUE(BothDone(r));
             // The images hold neither indices nor cell: hiding changes none of their bytes.
             const QDir shown(r.shownDir.filePath("frames")), hidden(r.hiddenDir.filePath("frames"));
             const QStringList frames = shown.entryList(QDir::Files, QDir::Name);
             ASSERT_EQ(frames.size(), 30);
             EXPECT_EQ(hidden.entryList(QDir::Files, QDir::Name), frames);
             for (const QString& frame : frames) {
                 const QByteArray bytes = ReadAll(hidden.filePath(frame));
                 EXPECT_FALSE(bytes.contains("_cell")) << frame.toStdString();
                 ASSERT_EQ(bytes, ReadAll(shown.filePath(frame))) << frame.toStdString();
             }
         }},
        {"--frame",
         {"--frame", "@/frame.png"},
         [](const OutputRuns& r) {
             ASSERT_TRUE(BothDone(r));
             const QByteArray png = ReadAll(r.hiddenDir.filePath("frame.png"));
             EXPECT_FALSE(png.isEmpty());
             EXPECT_EQ(png, ReadAll(r.shownDir.filePath("frame.png")));
         }},
        // Hidden from the windows, not encrypted: the file keeps the crystal for the next opening.
        {"--save",
         {"--save", "@/experiment.ewx"},
         [](const OutputRuns& r) {
             ASSERT_TRUE(BothDone(r));
             const QByteArray shown = ReadAll(r.shownDir.filePath("experiment.ewx"));
             QByteArray hidden = ReadAll(r.hiddenDir.filePath("experiment.ewx"));
             ASSERT_TRUE(hidden.contains("\"hidden\": true"));
             EXPECT_EQ(hidden.replace("\"hidden\": true", "\"hidden\": false"), shown);
         }},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.output);
        QTemporaryDir shownDir, hiddenDir;
        const auto run = [&c](bool hidden, const QTemporaryDir& dir) {
            return RunCli(RockSalt(hidden) + QStringList(c.args).replaceInStrings("@", dir.path()));
        };
        c.check({run(false, shownDir), run(true, hiddenDir), QDir(shownDir.path()), QDir(hiddenDir.path())});
    }
}

// The teacher saves a mystery; the student opens it, sees no crystal in the report, and
// answers: the true cell, or another setting of its lattice, is accepted; others are not.
TEST(CliMystery, AMysteryExperimentFileHidesTheCrystalAndChecksAnswers) {
    QTemporaryDir dir;
    const QString mystery = dir.filePath("mystery.ewx");
    const Outcome teacher =
        RunCli({"--seed", "4", "--example", "naphthalene", "--hide-crystal", "--generate", "--shutter",
                "open", "--keep-open", "on", "--sweep", "omega,0,0,0,5,30,1", "--save", mystery});
    ASSERT_EQ(teacher.status, 0) << teacher.err.toStdString();
    ASSERT_TRUE(ReadAll(mystery).contains("\"hidden\": true"));

    // The example's cell (monoclinic, b unique), and the same lattice on the axes a, b, −(a + c).
    const double a = 8.235, b = 6.003, c = 8.658, beta = 122.92;
    const double toRadians = std::numbers::pi / 180;
    const double c2 = std::sqrt(a * a + c * c + 2 * a * c * std::cos(beta * toRadians));
    const double beta2 = std::acos(-(a * a + a * c * std::cos(beta * toRadians)) / (a * c2)) / toRadians;
    ASSERT_GT(std::abs(c2 - c), 0.3);
    ASSERT_GT(std::abs(beta2 - beta), 3);
    const QString cell = QString("%1,%2,%3,90,%4,90").arg(a).arg(b).arg(c).arg(beta);
    const QString otherSetting =
        QString("%1,%2,%3,90,%4,90").arg(a).arg(b).arg(c2, 0, 'f', 4).arg(beta2, 0, 'f', 3);
    const struct {
        QString answer;
        bool correct;
    } answers[] = {
        {"mP," + cell, true},                                       // as defined
        {"mP," + otherSetting, true},                               // another setting
        {otherSetting, true},                                       // with no lattice named
        {QString("%1,%2,%3,90,90,90").arg(a).arg(b).arg(c), false}, // another lattice
        {"oP," + cell, false},                                      // the wrong Bravais lattice
        {QString("%1,%2,%3,90,%4,90").arg(a * 1.01).arg(b).arg(c).arg(beta), false}, // a 1 % too long
    };
    for (const auto& given : answers) {
        SCOPED_TRACE(given.answer.toStdString());
        const Outcome student =
            RunCli({"--open", mystery, "--points", "--answer", given.answer, "--json", "-"});
        ASSERT_EQ(student.status, 0) << student.err.toStdString();
        const QJsonObject report = Parse(student.out);
        for (const char* field : {"cell", "space_group", "structure"})
            EXPECT_EQ(report["lattice"][field], "hidden") << field;
        EXPECT_FALSE(student.out.contains("naphthalene"));
        EXPECT_FALSE(student.out.contains("21/a"));
        const QJsonArray points = report["points"].toArray();
        EXPECT_FALSE(points.isEmpty());
        EXPECT_EQ(points.size(), report["lattice"]["red"].toInteger());
        for (const QJsonValue& p : points)
            EXPECT_EQ(p["h"], "hidden");
        EXPECT_EQ(report["answer"]["correct"].toBool(), given.correct)
            << report["answer"]["message"].toString().toStdString();
    }
}

} // namespace
