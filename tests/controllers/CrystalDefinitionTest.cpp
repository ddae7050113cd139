/*
 * Covers how the cell dialog takes in a cell, a space group and a structure file, and how it turns
 * bad ones away. Input goes in through the fields or LoadStructure; the lattice follows when an
 * update or LoadStructureAndGenerate builds it. Refusals and warnings are read from
 * fakes.messages. The TUnitCellForm section carries the group and the structure's path from one
 * run to the next, so the restart tests fill that section first and then construct a second dialog
 * on the same settings.
 */
#include "support/ExperimentFixture.h"
#include "support/StructureFiles.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using ::testing::ElementsAre;

const char* const InvalidInput = "Invalid Input!";

// Adds what the tests compare repeatedly, the dialog's texts and the last message, and a place for
// structure files.
class CrystalDefinitionTest : public testsupport::ExperimentFixture {
protected:
    // Texts rather than values are collected, so a comparison also covers the decimals shown:
    // 5.640 for a length, 90.00 for an angle. The space group comes last.
    std::vector<std::string> CellTexts() const {
        return {cellDialog.aField.Text(),         cellDialog.bField.Text(),    cellDialog.cField.Text(),
                cellDialog.alphaField.Text(),     cellDialog.betaField.Text(), cellDialog.gammaField.Text(),
                cellDialog.spaceGroupField.Text()};
    }
    // Gives an empty string when no message was shown, since back() on an empty vector is
    // undefined; a test that expects a message then fails on its text.
    std::string LastMessage() const {
        return fakes.messages.shown.empty() ? std::string() : fakes.messages.shown.back().text;
    }
    // Write creates a file and returns its path; PathOf only names one, which the tests of missing
    // files use.
    testsupport::StructureFiles files;
};

TEST_F(CrystalDefinitionTest, RefusedSpaceGroupOrCellKeepsTheOldLattice) {
    // The first three cells break a rule of their group's system: cubic needs a = b = c,
    // monoclinic with unique axis b needs gamma = 90, and hexagonal needs gamma = 120. The last
    // cell is a plain cube, so only its unknown symbol can be refused.
    const struct {
        const char* group;
        double a, b, c, alpha, beta, gamma;
        const char* message;
    } cases[] = {
        {"F m -3 m", 5, 5, 5.5, 90, 90, 90, "The cell does not fit the space group's crystal system."},
        {"P 1 21/c 1", 7, 8, 9, 90, 100, 95, "The cell does not fit the space group's crystal system."},
        {"P 63/m m c", 5, 5, 8, 90, 90, 90, "The cell does not fit the space group's crystal system."},
        {"X 42", 5, 5, 5, 90, 90, 90, "'X 42' is not a known space group."},
    };
    // The baseline lattice in P 1. Its 305 points are the h k l, origin included, with h² + k² +
    // l² up to (5/1.2)² = 17.4. The refused cases ask for 1.5 instead, where the same cube would
    // give 171, so a count still at 305 shows that nothing was rebuilt.
    GenerateThroughDialog(5, 5, 5, 90, 90, 90, 1.2);
    ASSERT_EQ(lattice.Count(), 305u);
    for (const auto& c : cases) {
        // Messages pile up in the fake, so each case starts from none and the count of one is its
        // own.
        fakes.messages.shown.clear();
        cellDialog.spaceGroupField.SetText(c.group);
        GenerateThroughDialog(c.a, c.b, c.c, c.alpha, c.beta, c.gamma, 1.5);
        ASSERT_EQ(fakes.messages.shown.size(), 1u) << c.group;
        EXPECT_EQ(fakes.messages.shown[0].caption, InvalidInput);
        EXPECT_EQ(fakes.messages.shown[0].text, c.message);
        EXPECT_EQ(lattice.Count(), 305u) << c.group;
        EXPECT_EQ(lattice.Definition().spaceGroup, "P 1");
    }
}

TEST_F(CrystalDefinitionTest, LoadingAStructureFillsTheCellAndSpaceGroup) {
    ASSERT_TRUE(cellDialog.LoadStructure(testsupport::RockSaltPath()));
    EXPECT_THAT(CellTexts(), ElementsAre("5.640", "5.640", "5.640", "90.00", "90.00", "90.00", "F m -3 m"));
    // The reciprocal fields are refilled along with the cell: for a cube a* = 1/a, here 1/5.640 =
    // 0.1773.
    EXPECT_EQ(cellDialog.aStarField.Text(), "0.1773");
    EXPECT_EQ(cellDialog.structureLabel.Text(), "Structure: NaCl (rock-salt.cif)");
    EXPECT_TRUE(cellDialog.unloadStructureButton.Enabled());
    cellDialog.unloadStructureButton.Click();
    EXPECT_EQ(cellDialog.structureLabel.Text(), "No structure");
    EXPECT_FALSE(cellDialog.unloadStructureButton.Enabled());
}

TEST_F(CrystalDefinitionTest, BadStructureFileIsReportedAndTheOldCrystalStays) {
    // A good structure goes in first, so that each failed load has a cell, a group and a structure
    // it could damage.
    ASSERT_TRUE(cellDialog.LoadStructure(testsupport::RockSaltPath()));
    const std::vector<std::string> before = CellTexts();
    const struct {
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"absent.cif", nullptr, "absent.cif: there is no such file"},
        {"garbage.cif", "loop_ loop_ ;\n", "garbage.cif: not a CIF file"},
        {"tiny.cif",
         "data_t\n_cell_length_a 3\n_cell_length_b 3\n_cell_length_c 3\n_cell_angle_alpha 90\n"
         "_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1'\n"
         "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nC1 0 0 0\n",
         "tiny.cif: the cell lies outside 4 to 60 Angstroms or 55 to 140 degrees"},
    };
    for (const auto& c : cases) {
        fakes.messages.shown.clear();
        // A null text leaves the file unwritten, which makes the first case a missing file. The
        // tiny cell is a readable CIF and fails only because its 3 Å edges lie below the limit of
        // 4.
        const std::string path = c.text ? files.Write(c.file, c.text) : files.PathOf(c.file);
        EXPECT_FALSE(cellDialog.LoadStructure(path)) << c.file;
        // Only the start of the message is matched, so whatever follows the reason is left free.
        EXPECT_THAT(LastMessage(), ::testing::StartsWith(c.message));
        EXPECT_EQ(CellTexts(), before) << c.file;
        EXPECT_EQ(cellDialog.Structure()->FileName(), "rock-salt.cif") << c.file;
    }
}

TEST_F(CrystalDefinitionTest, SpaceGroupAndStructureComeBackAtTheNextStart) {
    const std::string path = files.Write("salt.cif", "");
    // QFile::copy does not overwrite, so the empty file that Write made to obtain a path must be
    // removed before the copy.
    QFile::remove(QString::fromStdString(path));
    QFile::copy(QString::fromStdString(testsupport::RockSaltPath()), QString::fromStdString(path));
    cellDialog.Show();
    ASSERT_TRUE(cellDialog.LoadStructure(path));
    // 225 is the number of F m -3 m, the group the file gave, so the structure stays loaded on
    // closing. The field's text is stored as typed, not turned into the symbol.
    cellDialog.spaceGroupField.SetText("225");
    cellDialog.Close();
    EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("e_SpaceGroup_Text"), "225");
    EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("Structure_FileName"), path);

    // A second dialog on the same settings plays the next start.
    controllers::CellDialogModel restarted(model, lattice, lab, latticeVisibility, fakes.services, settings);
    restarted.Show();
    EXPECT_EQ(restarted.spaceGroupField.Text(), "225");
    ASSERT_NE(restarted.Structure(), nullptr);
    EXPECT_EQ(restarted.Structure()->Path(), path);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(CrystalDefinitionTest, SettingsWithoutTheNewKeysReadAsP1AndNoStructure) {
    settings.WriteSection("TUnitCellForm", {{"ea_Value", "6"}});
    cellDialog.Show();
    // Both keys are absent here, not empty; the dialog falls back to P 1 without a message.
    EXPECT_EQ(cellDialog.spaceGroupField.Text(), "P 1");
    EXPECT_EQ(cellDialog.Structure(), nullptr);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(CrystalDefinitionTest, MissingStructureFileAtStartIsReportedAtStartOnceAndForgotten) {
    settings.WriteSection("TUnitCellForm", {{"Structure_FileName", files.PathOf("gone.cif")}});
    controllers::CellDialogModel started(model, lattice, lab, latticeVisibility, fakes.services, settings);
    // The message is there before Show is called, so the stored structure is loaded during
    // construction.
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].caption, "Structure Not Loaded");
    EXPECT_EQ(fakes.messages.shown[0].text,
              "The structure of the last run is not loaded. gone.cif: there is no such file");
    EXPECT_EQ(started.Structure(), nullptr);
    // Opening, closing and opening again gives the dialog each chance to repeat the message.
    started.Show();
    started.Close();
    started.Show();
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    // Forgetting stores an empty path under the key; the key itself remains.
    EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("Structure_FileName"), "");
}

// Shapes that once escaped the reader as the CIF library's own exceptions, and
// inputs that never end: each stored one is reported once, at start, and forgotten at once.
TEST_F(CrystalDefinitionTest, AStoredStructureThatFailsIsReportedOnceAndForgottenAtOnce) {
    // The atoms and the group are shared and sound, so each CIF written here fails by its cell
    // alone: two rows of cell values in one, a beta of 0 in the other.
    const std::string atoms = std::string(testsupport::CifAtomSiteLoop) + "Na1 Na 0 0 0 1 0\n";
    const std::string group = "_symmetry_space_group_name_H-M 'P 1'\n";
    // Reading /dev/zero would never reach an end and /dev/null ends at once, yet both must be
    // refused as devices. Their messages carry the last part of the path only, so /dev/zero
    // appears as zero.
    const struct {
        const char* file;
        std::string text; // empty: the path is used as it is
        const char* message;
    } cases[] = {
        {"cellrows.cif",
         "data_x\nloop_\n_cell_length_a\n_cell_length_b\n_cell_length_c\n_cell_angle_alpha\n_cell_angle_"
         "beta\n"
         "_cell_angle_gamma\n6 7 8 90 90 90\n6 7 8 90 90 90\n" +
             group + atoms,
         "cellrows.cif: _cell_length_a is given 2 times, not once"},
        {"beta0.cif", "data_x\n" + testsupport::CifCell(6, 7, 8, 90, 0, 90) + group + atoms,
         "beta0.cif: _cell_angle_beta 0.000000 lies outside 0 to 180 degrees"},
        {"/dev/zero", "", "zero: this is a device, not a structure file"},
        {"/dev/null", "", "null: this is a device, not a structure file"},
    };
    for (const auto& c : cases) {
        fakes.messages.shown.clear();
        const std::string path = c.text.empty() ? c.file : files.Write(c.file, c.text);
        settings.WriteSection("TUnitCellForm", {{"Structure_FileName", path}});
        // The path is read at construction, so each case needs its own dialog, made after the
        // setting is written.
        controllers::CellDialogModel restarted(model, lattice, lab, latticeVisibility, fakes.services,
                                               settings);
        ASSERT_EQ(fakes.messages.shown.size(), 1u) << c.file;
        EXPECT_EQ(fakes.messages.shown[0].text,
                  std::string("The structure of the last run is not loaded. ") + c.message);
        restarted.Show();
        EXPECT_EQ(restarted.Structure(), nullptr);
        // Forgotten before the dialog is closed, so a run that ends abruptly does not meet it again.
        EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("Structure_FileName"), "") << c.file;
        restarted.Close();
        restarted.Show();
        EXPECT_EQ(fakes.messages.shown.size(), 1u) << c.file;
    }
}

TEST_F(CrystalDefinitionTest, StructureWhoseSymbolDisagreesWithItsOperatorsLoadsWithAWarningAndSaysSo) {
    // The operators and the symbol disagree on the glide. The operator x+1/2,-y+1/2,z+1/2 shifts
    // by half of a and half of c, which is the n glide of P 1 21/n 1, while P 1 21/c 1 shifts
    // along c alone. The operators win.
    const std::string path =
        files.Write("mono.cif", "data_mono\n" + testsupport::CifCell(7, 8, 9, 90, 101.5, 90) +
                                    "_symmetry_space_group_name_H-M 'P 1 21/c 1'\n"
                                    "loop_\n_space_group_symop_operation_xyz\nx,y,z\n-x+1/2,y+1/2,-z+1/"
                                    "2\n-x,-y,-z\nx+1/2,-y+1/2,z+1/2\n" +
                                    testsupport::CifAtomSiteLoop + "Cl1 Cl- 0.1 0.2 0.3 1 0.02\n");
    ASSERT_TRUE(cellDialog.LoadStructure(path));
    EXPECT_EQ(cellDialog.spaceGroupField.Text(), "P 1 21/n 1");
    EXPECT_EQ(
        cellDialog.structureLabel.Text(),
        "Structure: mono (mono.cif); P 1 21/n 1 from the symmetry operators (the symbol 'P 1 21/c 1' names "
        "P 1 21/c 1); ions scatter as neutral atoms (Cl-)");
    // The label also notes that Cl- scatters as a neutral atom, but the warning speaks of the
    // group alone, and there is just one.
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].kind, toolkit::MessageKind::Warning);
    EXPECT_EQ(fakes.messages.shown[0].text,
              "mono.cif: the space group is P 1 21/n 1 from the symmetry operators (the "
              "symbol 'P 1 21/c 1' names P 1 21/c 1).");
    // The lattice takes the operators' group too: its h0l with h + l odd are absent.
    cellDialog.updateButton.Click();
    EXPECT_EQ(lattice.Definition().spaceGroup, "P 1 21/n 1");
}

// A structure describes one cell and one group: changing either unloads it, with a note.
TEST_F(CrystalDefinitionTest, ChangingTheCellOrGroupOfALoadedStructureUnloadsIt) {
    const std::string path = EWALD_EXAMPLES_DIR "/naphthalene.cif";
    const std::string note =
        "No structure: naphthalene.cif was unloaded, as its cell or space group was changed";
    // A change is noticed on leaving a cell field, at an update and on closing, so each case ends
    // in one of these. Cases that alter nothing are included to show that the check itself does
    // not unload the structure.
    const struct {
        const char* change;
        std::function<void(controllers::CellDialogModel&)> apply;
        bool unloads;
    } cases[] = {
        {"a left unchanged", [](auto& d) { d.aField.Leave(); }, false},
        {"a typed as shown",
         [](auto& d) {
             // The same length written with one more decimal than the field shows: the value
             // decides, not the text.
             d.aField.SetText("8.2350");
             d.aField.Leave();
         },
         false},
        {"a = 10",
         [](auto& d) {
             d.aField.SetValue(10);
             d.aField.Leave();
         },
         true},
        {"beta = 123",
         [](auto& d) {
             d.betaField.SetValue(123);
             d.betaField.Leave();
         },
         true},
        {"group P 1 at update",
         [](auto& d) {
             d.spaceGroupField.SetText("P 1");
             d.updateButton.Click();
         },
         true},
        {"update unchanged", [](auto& d) { d.updateButton.Click(); }, false},
        {"group P 1 on closing",
         [](auto& d) {
             d.Show();
             d.spaceGroupField.SetText("P 1");
             d.Close();
         },
         true},
    };
    for (const auto& c : cases) {
        // The structure is loaded anew in each round, as the case before may have unloaded it or
        // altered the fields.
        ASSERT_TRUE(cellDialog.LoadStructure(path)) << c.change;
        c.apply(cellDialog);
        EXPECT_EQ(cellDialog.Structure() == nullptr, c.unloads) << c.change;
        EXPECT_EQ(cellDialog.structureLabel.Text(),
                  c.unloads ? note : "Structure: naphthalene (naphthalene.cif)")
            << c.change;
        EXPECT_EQ(cellDialog.unloadStructureButton.Enabled(), !c.unloads) << c.change;
    }
    // Closed after its group changed, the dialog keeps no structure for the next run.
    EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("Structure_FileName").value_or("?"), "");
    // The lattice an update makes after the change is sized at random.
    ASSERT_TRUE(cellDialog.LoadStructure(path));
    cellDialog.aField.SetValue(10);
    // Leaving the field unloads the structure, so the update that follows builds from the cell
    // alone.
    cellDialog.aField.Leave();
    cellDialog.updateButton.Click();
    // The optional is empty because no structure gives an intensity; the next test finds it filled
    // for a loaded one.
    EXPECT_FALSE(lattice.Intensity(0));
}

// Tools → Examples builds the example's lattice at once.
TEST_F(CrystalDefinitionTest, AnExampleLoadsAndBuildsItsLattice) {
    ASSERT_TRUE(cellDialog.LoadStructureAndGenerate(EWALD_EXAMPLES_DIR "/naphthalene.cif"));
    EXPECT_EQ(cellDialog.structureLabel.Text(), "Structure: naphthalene (naphthalene.cif)");
    EXPECT_TRUE(lattice.Generated());
    EXPECT_EQ(lattice.Definition().structureFile, "naphthalene.cif");
    EXPECT_TRUE(lattice.Intensity(0));
    // A failed load returns false and builds nothing, so the lattice still names the earlier file.
    EXPECT_FALSE(cellDialog.LoadStructureAndGenerate(files.PathOf("missing.cif")));
    EXPECT_EQ(lattice.Definition().structureFile, "naphthalene.cif");
}

} // namespace
