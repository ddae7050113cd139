// Experiment files through the command line: a saved experiment opens to the same state,
// and a file that cannot be opened ends the run with one line and nothing written.
#include "support/CliProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testsupport::ReadAll;
using testsupport::RunCli;
using Outcome = testsupport::CliOutcome;

void Write(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class CliExperimentFile : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Saves the experiment `actions` leave, with its report.
    void Save(const QStringList& actions, const QString& experiment, const QString& report) {
        const Outcome run = RunCli(actions + QStringList{"--points", "--json", report, "--save", experiment});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    QTemporaryDir dir;
};

// Opening restores exactly: saved again, the file is the same bytes, and the report, every
// point's colour and place included, is the report of the run that saved it.
TEST_F(CliExperimentFile, SaveOpenSaveIsByteIdenticalAndTheReportIsUnchanged) {
    const QStringList runs[] = {
        {"--seed",
         "11",
         "--cell",
         "7.1,8.2,9.3,80,95,105",
         "--resolution",
         "1.3",
         "--generate",
         "--anode",
         "Cu",
         "--shutter",
         "open",
         "--sweep",
         "omega,0,0,0,5,20,1",
         "--reset-colours",
         "--two-theta",
         "-25",
         "--omega",
         "33",
         "--phi",
         "-12",
         "--bump",
         "3",
         "--detector-slider",
         "120",
         "--frame-size",
         "4",
         "--frame-colour",
         "#102030",
         "--ewald-scale",
         "9",
         "--intensity",
         "99",
         "--only-detected",
         "on"},
        {"--seed", "4", "--example", "naphthalene", "--generate", "--shutter", "open", "--keep-open", "on",
         "--sweep", "phi,25,10,0,6,30,2", "--wavelength-slider", "9000"},
        {"--seed", "5", "--space-group", "P 21/c", "--cell", "6,7,8,90,100,90", "--generate", "--shutter",
         "closed"},
        {"--seed", "6"},
    };
    for (const QStringList& actions : runs) {
        const std::string name = actions.join(' ').toStdString();
        Save(actions, Path("a.ewx"), Path("a.json"));
        const Outcome reopened =
            RunCli({"--open", Path("a.ewx"), "--points", "--json", Path("b.json"), "--save", Path("b.ewx")});
        ASSERT_EQ(reopened.status, 0) << name << ": " << reopened.err.toStdString();
        const QByteArray saved = ReadAll(Path("a.ewx"));
        ASSERT_FALSE(saved.isEmpty()) << name;
        EXPECT_EQ(ReadAll(Path("b.ewx")), saved) << name;
        EXPECT_EQ(ReadAll(Path("b.json")), ReadAll(Path("a.json"))) << name;
        // The file is the JSON the README describes.
        const QJsonObject document = QJsonDocument::fromJson(saved).object();
        EXPECT_EQ(document["format"].toString(), "ewaldlab-experiment") << name;
        EXPECT_EQ(document["version"].toInt(), 2) << name;
    }
}

// Reflections recorded with two anodes keep their own wavelengths in the file: reopened,
// with the source at the second anode's, Find Cell gives the crystal's cell.
TEST_F(CliExperimentFile, AnExperimentOfTwoAnodesIndexesToTheTrueCellWhenReopened) {
    Save({"--seed", "12", "--cell", "6.1,7.3,8.5,90,90,90", "--resolution", "1", "--generate", "--shutter",
          "open", "--sweep", "omega,0,0,0,5,60,1", "--anode", "Ag", "--sweep", "omega,0,60,0,5,60,1"},
         Path("a.ewx"), Path("a.json"));
    const Outcome run = RunCli({"--open", Path("a.ewx"), "--find-cell", "--json", "-"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject indexing = QJsonDocument::fromJson(run.out).object()["indexing"].toObject();
    const QJsonArray cell = indexing["niggli_cell"].toArray();
    ASSERT_EQ(cell.size(), 6) << QJsonDocument(indexing).toJson().toStdString();
    const double truth[] = {6.1, 7.3, 8.5, 90, 90, 90};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(cell[i].toDouble(), truth[i], i < 3 ? 0.005 * truth[i] : 0.3) << i;
    EXPECT_GT(indexing["indexed_fraction"].toDouble(), 0.9);
}

// The intensities the sweeps' images measured survive the file: reopened, the experiment
// writes the same reflection files, and saved again the same experiment file.
TEST_F(CliExperimentFile, MeasuredIntensitiesSurviveSaveAndOpen) {
    const Outcome measured =
        RunCli({"--seed", "8", "--example", "naphthalene", "--generate", "--shutter", "open", "--sweep",
                "omega,0,-30,0,5,30,1", "--sweep", "omega,0,-20,0,5,20,1", "--images", Path("images"),
                "--hkl", Path("a.hkl"), "--mtz", Path("a.mtz"), "--save", Path("a.ewx")});
    ASSERT_EQ(measured.status, 0) << measured.err.toStdString();
    // The second sweep measured some reflections again.
    ASSERT_TRUE(ReadAll(Path("a.ewx")).contains("\"repeats\": 2"));
    const Outcome reopened = RunCli(
        {"--open", Path("a.ewx"), "--hkl", Path("b.hkl"), "--mtz", Path("b.mtz"), "--save", Path("b.ewx")});
    ASSERT_EQ(reopened.status, 0) << reopened.err.toStdString();
    // A sweep slower than a couple of seconds also reports its progress; only the warnings matter.
    const auto warnings = [](const QByteArray& err) {
        QByteArrayList lines = err.split('\n');
        lines.removeIf([](const QByteArray& line) { return !line.contains("warning:"); });
        return lines;
    };
    ASSERT_FALSE(warnings(measured.err).isEmpty());
    EXPECT_EQ(warnings(reopened.err), warnings(measured.err)) << "the same reflections are unmeasured";
    for (const char* extension : {"hkl", "ins", "mtz", "ewx"}) {
        const QByteArray before = ReadAll(Path("a.") + extension);
        EXPECT_FALSE(before.isEmpty()) << extension;
        EXPECT_EQ(ReadAll(Path("b.") + extension), before) << extension;
    }
}

TEST_F(CliExperimentFile, OpenActsWhereItStandsAmongTheOptions) {
    Save({"--seed", "3", "--generate", "--omega", "50"}, Path("a.ewx"), Path("a.json"));
    const auto omegaAfter = [&](const QStringList& args) {
        const Outcome run = RunCli(args + QStringList{"--json", "-"});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out).object()["angles"].toObject()["omega"].toDouble();
    };
    EXPECT_EQ(omegaAfter({"--omega", "20", "--open", Path("a.ewx")}), 50.0);
    EXPECT_EQ(omegaAfter({"--open", Path("a.ewx"), "--omega", "20"}), 20.0);
}

// A file the tool cannot open is one line naming it, exit status 2, and no output at all.
TEST_F(CliExperimentFile, AFileThatCannotBeOpenedChangesNothingAndWritesNothing) {
    Save({"--seed", "3", "--generate", "--shutter", "open", "--omega", "20"}, Path("good.ewx"),
         Path("a.json"));
    const QByteArray good = ReadAll(Path("good.ewx"));
    const auto variant = [&good](const QByteArray& from, const QByteArray& to) {
        QByteArray text = good;
        EXPECT_GE(text.indexOf(from), 0) << from.toStdString();
        return text.replace(text.indexOf(from), from.size(), to);
    };
    // The first reflection of the data set, (h k l) far beyond the resolution limit.
    const qsizetype hkl = good.indexOf("\"hkl\": [", good.indexOf("\"data_set\": ["));
    ASSERT_GT(hkl, 0);
    QByteArray beyond = good;
    beyond.replace(hkl, good.indexOf(']', hkl) + 1 - hkl, "\"hkl\": [29, 29, 29]");
    // The same reflection listed again after itself; each entry is a line of its own.
    const qsizetype entry = hkl - 1;
    qsizetype entryEnd = good.indexOf('\n', entry);
    if (good[entryEnd - 1] == ',') --entryEnd;
    QByteArray twice = good;
    twice.insert(entry, good.mid(entry, entryEnd - entry) + ",\n    ");
    const struct {
        const char* name;
        QByteArray text;
        const char* says;
    } files[] = {
        {"newer.ewx", variant("\"version\": 2", "\"version\": 7"), "a newer EwaldLab wrote this file"},
        {"cut.ewx", good.left(good.size() / 2), "line"},
        {"group.ewx", variant("\"space_group\": \"P 1\"", "\"space_group\": \"Q 9\""),
         "not a known space group"},
        {"cif.ewx", variant("\"structure_cif\": \"\"", "\"structure_cif\": \"data_x\\n_cell_length_a\""),
         "cif.ewx"},
        {"draws.ewx", variant("\"draws\": \"", "\"draws\": \"x"), "random draws are damaged"},
        {"reflection.ewx", beyond, "(29 29 29) is not a reflection of this crystal"},
        {"twice.ewx", twice, "is listed twice"},
        {"range.ewx", variant("\"intensity\": 60", "\"intensity\": 1e300"), "\"shutter.intensity\""},
    };
    ASSERT_EQ(::mkfifo(Path("fifo.ewx").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ewx"));
    std::vector<std::pair<QString, std::string>> refused = {{Path("fifo.ewx"), "this is a FIFO"},
                                                            {Path("folder.ewx"), "this is a folder"}};
    for (const auto& f : files) {
        Write(Path(f.name), f.text);
        refused.emplace_back(Path(f.name), f.says);
    }
    for (const auto& [path, says] : refused) {
        QFile::remove(Path("out.json"));
        const Outcome run =
            RunCli({"--seed", "3", "--open", path, "--json", Path("out.json"), "--save", Path("out.ewx")});
        const std::string err = run.err.toStdString();
        EXPECT_EQ(run.status, 2) << path.toStdString();
        EXPECT_NE(err.find(says), std::string::npos) << err;
        EXPECT_NE(err.find(QFileInfo(path).fileName().toStdString()), std::string::npos) << err;
        EXPECT_EQ(run.err.count('\n'), 1) << err;
        EXPECT_FALSE(QFile::exists(Path("out.json"))) << err;
        EXPECT_FALSE(QFile::exists(Path("out.ewx"))) << err;
    }
}

} // namespace
