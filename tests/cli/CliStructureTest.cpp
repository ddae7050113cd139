/*
 * Runs the built command-line tool as a child process on damaged, odd or unsuitable structure
 * files and space-group values, and checks its exit status, its standard error and the output
 * files that remain. Tests send their options through the fixture's Run, which asks for the same
 * two outputs each time, notes what the tool left and empties the output folder again. Thanks to
 * that clean-up a test can make many runs in a row, and a file listed for a run comes from that
 * run. A refusal is status 2 with one line and no file; a success is status 0.
 */
#include "support/StructureFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::CifAtomSiteLoop;
using testsupport::CifCell;

// Runs the tool with its outputs in a folder of their own, which a refusal must leave empty.
class CliStructureTest : public ::testing::Test {
protected:
    // What one run left behind, noted before the folder is emptied. A status of -1 stands for a
    // crash, so it cannot be mistaken for the tool's own 0 or 2.
    struct Outcome {
        int status;
        std::string err;
        QStringList left; // the files in the output folder afterwards
    };

    // The caller's options come first and --generate after them, so the structure or space group
    // is set before the lattice is made from it. The wait is checked with EXPECT because gtest's
    // ASSERT macros need a function that returns void.
    Outcome Run(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(EWALDLAB_CLI),
                args + QStringList{"--generate", "--json", outputs.filePath("r.json"), "--reflections",
                                   outputs.filePath("r.csv")});
        EXPECT_TRUE(p.waitForFinished(120000)) << args.join(' ').left(200).toStdString();
        Outcome outcome{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                        p.readAllStandardError().toStdString(),
                        QDir(outputs.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)};
        // Without this the files of a successful run would still be there when the next one is
        // refused, and its check for an empty folder would fail.
        for (const QString& file : outcome.left)
            QFile::remove(outputs.filePath(file));
        return outcome;
    }

    // Only the tool writes here; the inputs are kept apart so that they are not counted among what
    // a run left. gtest builds a new fixture for each test, so tests do not see each other's
    // files.
    QTemporaryDir outputs;
    testsupport::StructureFiles inputs;
};

// Gives an empty string when the example cannot be opened. The caller asserts that the text is not
// empty, because the loops over cuts would otherwise do nothing and the test would pass with less
// checked.
std::string ReadExample(const char* name) {
    QFile file(QStringLiteral(EWALD_EXAMPLES_DIR "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Every hostile file ends in a report (status 0) or in one line naming the file
// (status 2) with nothing written, and the tool stays well within 2 GB doing so.
TEST_F(CliStructureTest, HostileStructureFilesEndInAReportOrOneLineAndLeaveNothingBehind) {
    const std::string salt = ReadExample("rock-salt.cif");
    const std::string naphthalene = ReadExample("naphthalene.cif");
    ASSERT_FALSE(salt.empty());
    ASSERT_FALSE(naphthalene.empty());
    const std::string cell = CifCell(6, 7, 8, 90, 90, 90), p1 = "_symmetry_space_group_name_H-M 'P 1'\n";
    const auto withAtom = [&](const std::string& row) {
        return "data_x\n" + cell + p1 + CifAtomSiteLoop + row + "\n";
    };

    std::vector<std::pair<std::string, std::string>> files; // name, text
    // The step is a whole-number ninth of the file: 900 bytes are cut at 0, 100 and so on to 800,
    // and cut 0 is an empty file. The example must hold at least 9 bytes, or the step is 0 and the
    // loop does not end.
    for (std::size_t cut = 0; cut < salt.size(); cut += salt.size() / 9)
        files.emplace_back("salt-cut-" + std::to_string(cut) + ".cif", salt.substr(0, cut));
    // Cuts in the second half only: 700 bytes would give 350, 450, 550 and 650.
    for (std::size_t cut = naphthalene.size() / 2; cut < naphthalene.size(); cut += naphthalene.size() / 7)
        files.emplace_back("naphthalene-cut-" + std::to_string(cut) + ".cif", naphthalene.substr(0, cut));
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The cast below
    // keeps the low 8 bits, so zero bytes and bytes above 127 can occur.
    std::mt19937 random(25);
    for (int i = 0; i < 3; ++i) {
        std::string garbage(4000, '\0');
        for (char& c : garbage)
            c = static_cast<char>(random());
        files.emplace_back("garbage-" + std::to_string(i) + ".cif", garbage);
        // Garbage in the middle of a good file.
        std::string mangled = salt;
        // Puts 40 bytes in the place of 40, so the text on both sides of the damage is still that
        // of the example.
        mangled.replace(mangled.size() / 2, 40, garbage.substr(0, 40));
        files.emplace_back("mangled-" + std::to_string(i) + ".cif", mangled);
    }
    // Whole files with something odd in them, such as a zero angle, a coordinate of 1e308 or an
    // exponent of twenty digits. The table does not say which are accepted, since the loop below
    // allows either ending.
    const std::pair<std::string, std::string> shapes[] = {
        {"cell-rows.cif", "data_x\nloop_\n_cell_length_a\n_cell_length_b\n_cell_length_c\n_cell_angle_"
                          "alpha\n_cell_angle_beta\n"
                          "_cell_angle_gamma\n6 7 8 90 90 90\n6 7 8 90 90 90\n" +
                              p1 + CifAtomSiteLoop + "C1 C 0 0 0 1 0\n"},
        {"beta-zero.cif",
         "data_x\n" + CifCell(6, 7, 8, 90, 0, 90) + p1 + CifAtomSiteLoop + "C1 C 0 0 0 1 0\n"},
        {"beta-minus-zero.cif",
         "data_x\n_cell_length_a 6\n_cell_length_b 7\n_cell_length_c 8\n_cell_angle_alpha 90\n"
         "_cell_angle_beta -0\n_cell_angle_gamma 90\n" +
             p1 + CifAtomSiteLoop + "C1 C 0 0 0 1 0\n"},
        {"empty-wavelength.cif", salt + "loop_\n_diffrn_radiation_wavelength\n"},
        {"coordinate-nan.cif", withAtom("C1 C nan 0 0 1 0")},
        {"coordinate-huge.cif", withAtom("C1 C 1e308 0 0 1 0")},
        {"coordinate-unknown.cif", withAtom("C1 C ? 0 0 1 0")},
        {"coordinate-tiny.cif", withAtom("C1 C 1e-99999999999999999999 0.5e-99999999999999999999 0 1 0")},
        {"occupancy-text.cif", withAtom("C1 C 0 0 0 abc 0")},
        {"u-minus-50.cif", withAtom("C1 C 0 0 0 1 -50")},
        {"element-xx.cif", withAtom("C1 Xx 0 0 0 1 0")},
        {"element-long.cif", withAtom("C1 " + std::string(1000, 'Q') + " 0 0 0 1 0")},
        {"label-only.cif", "data_x\n" + cell + p1 +
                               "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                               "_atom_site_fract_z\nA1 0 0 0\n"},
        {"symbol-long.cif", "data_x\n" + cell + "_symmetry_space_group_name_H-M '" + std::string(10000, 'P') +
                                "'\n" + CifAtomSiteLoop + "C1 C 0 0 0 1 0\n"},
        {"symbol-code.cif",
         "data_x\n" + cell + "_space_group_IT_number 3018\n" + CifAtomSiteLoop + "C1 C 0 0 0 1 0\n"},
        {"hall-garbage.cif", "data_x\n" + cell + "_space_group_name_Hall '-P 2ac 2ab (x+99999,y,z)'\n" +
                                 CifAtomSiteLoop + "C1 C 0 0 0 1 0\n"},
        {"operators-garbage.cif", "data_x\n" + cell +
                                      "loop_\n_space_group_symop_operation_xyz\n'x,y,z'\n'x*y,1/0,z'\n" +
                                      CifAtomSiteLoop + "C1 C 0 0 0 1 0\n"},
        {"duplicate-blocks.cif", salt + salt},
        {"byte-order-mark.cif", "\xEF\xBB\xBF" + salt},
    };
    files.insert(files.end(), std::begin(shapes), std::end(shapes));

    for (const auto& [name, text] : files) {
        const Outcome outcome =
            Run({"--structure", QString::fromStdString(inputs.Write(name.c_str(), text))});
        // The message gives the file's name without its folder, so the prefix can be built from
        // the table. Searching with rfind from position 0 can match only at the start, which makes
        // the check below a starts-with test.
        const std::string prefix = "ewaldlab-cli: --structure: " + name + ": ";
        if (outcome.status == 0) {
            EXPECT_EQ(outcome.left, QStringList({"r.csv", "r.json"})) << name;
            continue;
        }
        // A crash arrives here as -1 and fails.
        EXPECT_EQ(outcome.status, 2) << name << ": " << outcome.err;
        EXPECT_EQ(outcome.err.rfind(prefix, 0), 0u) << name << ": " << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << name << ": " << outcome.err;
        // Keeps long input out of the message: one file has an element of 1000 letters and another
        // a symbol of 10000, and either in full would break this limit.
        EXPECT_LT(outcome.err.size(), 400u) << name;
        EXPECT_TRUE(outcome.left.isEmpty()) << name;
    }
    // RUSAGE_CHILDREN covers children that have ended and been waited for, and ru_maxrss is the
    // peak of the largest of them, not a sum. Runs made by earlier tests in the same process count
    // too. The limit is 2 × 1024 × 1024 = 2 097 152 KB.
    rusage children{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    EXPECT_LT(children.ru_maxrss, 2L * 1024 * 1024); // kilobytes
}

// A device that never ends, a FIFO no one writes to and a huge file are refused
// before any of them is read.
TEST_F(CliStructureTest, WhatIsNotASmallRegularFileIsRefusedAtOnce) {
    // mkfifo needs a name that is still free, so only a path is taken for the FIFO, while truncate
    // needs a file that exists, so the big one is first written empty.
    const std::string fifo = inputs.PathOf("fifo.cif"), big = inputs.Write("big.cif", "");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::truncate(big.c_str(), 100'000'000), 0); // sparse: no room taken
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(inputs.PathOf("folder"))));
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {"/dev/zero", "zero: this is a device, not a structure file"},
        {"/dev/urandom", "urandom: this is a device, not a structure file"},
        {fifo, "fifo.cif: this is a FIFO, not a structure file"},
        {big, "big.cif: the file is larger than 50 MB"},
        {inputs.PathOf("folder"), "folder: this is a folder, not a structure file"},
        {inputs.PathOf("none.cif"), "none.cif: there is no such file"},
        {"", "the structure file: no file was named"},
    };
    // Reading either device would not end and opening the FIFO would block, which would show as a
    // failed wait in Run after 120 seconds.
    for (const auto& c : cases) {
        const Outcome outcome = Run({"--structure", QString::fromStdString(c.path)});
        EXPECT_EQ(outcome.status, 2) << c.path;
        EXPECT_EQ(outcome.err, "ewaldlab-cli: --structure: " + c.message + "\n");
        EXPECT_TRUE(outcome.left.isEmpty()) << c.path;
    }
}

TEST_F(CliStructureTest, SpaceGroupNumbersAreOneTo230AndLongSymbolsAreCutInTheMessage) {
    const std::string longSymbol(10000, 'P');
    const struct {
        std::string value;
        std::string message;
    } cases[] = {
        {"1005", "'1005' is not a known space group"},
        {"3018", "'3018' is not a known space group"},
        {"4294967297", "'4294967297' is not a known space group"},
        {"0", "'0' is not a known space group"},
        {longSymbol, "'" + longSymbol.substr(0, 40) + "…' is not a known space group"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run({"--space-group", QString::fromStdString(c.value)});
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.err, "ewaldlab-cli: --space-group: " + c.message + "\n");
        EXPECT_TRUE(outcome.left.isEmpty());
    }
    // The highest number is accepted, and so are blanks around a number.
    for (const char* number : {"230", " 14 "}) {
        const Outcome outcome = Run({"--space-group", number});
        EXPECT_EQ(outcome.status, 0) << number << ": " << outcome.err;
    }
}

// Operators that disagree with the symbol decide, and the run says so on one line but goes on.
TEST_F(CliStructureTest, ASymbolThatDisagreesWithTheOperatorsIsAWarning) {
    // The second operator makes this P 1 21/n 1: it has -x+1/2, where P 1 21/c 1 would have -x
    // with the same y+1/2 and -z+1/2.
    const std::string path = inputs.Write(
        "mono.cif", "data_mono\n" + CifCell(7, 8, 9, 90, 101.5, 90) +
                        "_symmetry_space_group_name_H-M 'P 1 21/c 1'\nloop_\n_symmetry_equiv_pos_as_xyz\n"
                        "x,y,z\n-x+1/2,y+1/2,-z+1/2\n-x,-y,-z\nx+1/2,-y+1/2,z+1/2\n" +
                        CifAtomSiteLoop + "Cl1 Cl 0.1 0.2 0.3 1 0.02\n");
    const Outcome outcome = Run({"--structure", QString::fromStdString(path)});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err,
              "ewaldlab-cli: warning: --structure: mono.cif: the space group is P 1 21/n 1 from the "
              "symmetry operators (the symbol 'P 1 21/c 1' names P 1 21/c 1)\n");
    EXPECT_EQ(outcome.left, QStringList({"r.csv", "r.json"}));
}

} // namespace
