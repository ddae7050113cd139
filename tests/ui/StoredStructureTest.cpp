#include "ui/MainWindow.h"

#include "support/SimulatorFixture.h"
#include "support/StructureFiles.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// A settings file left by an earlier run names a structure file that cannot be
// used. The program starts, says so once when the crystal is first defined, and
// forgets the file; Tools → Examples then works as always.
class StoredStructureTest : public testsupport::SimulatorFixture {
protected:
    void Trigger(ui::MainWindow& window, const QString& name) {
        QAction* action = window.findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        action->trigger();
    }
    QAction* FirstExample(ui::MainWindow& window) {
        const QMenu* examples = window.findChild<QMenu*>(QStringLiteral("examplesMenu"));
        return examples && !examples->actions().isEmpty() ? examples->actions().front() : nullptr;
    }
    testsupport::StructureFiles files;
};

TEST_F(StoredStructureTest, ASettingsFileWithABadStructureStartsCleanly) {
    const std::string atoms = std::string(testsupport::CifAtomSiteLoop) + "Na1 Na 0 0 0 1 0\n";
    const struct {
        const char* file;
        std::string text;
        bool fromExamples; // the first look at the crystal is Tools → Examples
    } cases[] = {
        {"cellrows.cif",
         "data_x\nloop_\n_cell_length_a\n_cell_length_b\n_cell_length_c\n_cell_angle_alpha\n_cell_angle_"
         "beta\n"
         "_cell_angle_gamma\n6 7 8 90 90 90\n6 7 8 90 90 90\n_symmetry_space_group_name_H-M 'P 1'\n" +
             atoms,
         false},
        {"beta0.cif",
         "data_x\n" + testsupport::CifCell(6, 7, 8, 90, 0, 90) + "_symmetry_space_group_name_H-M 'P 1'\n" +
             atoms,
         true},
        {"nanatoms.cif",
         "data_x\n" + testsupport::CifCell(6, 7, 8, 90, 90, 90) + "_symmetry_space_group_name_H-M 'P 1'\n" +
             testsupport::CifAtomSiteLoop + "Na1 Na nan 0 0 1 0\n",
         false},
        {"/dev/zero", "", true},
    };
    for (const auto& c : cases) {
        const std::string path = c.text.empty() ? c.file : files.Write(c.file, c.text);
        settings.WriteSection("TUnitCellForm", {{"Structure_FileName", path}});
        fakes.messages.shown.clear();
        simulator::Simulator started(fakes.services, settings, 7);
        ui::MainWindow window(started);
        QAction* example = FirstExample(window);
        ASSERT_NE(example, nullptr);
        // Reported at start, once, whatever is looked at first.
        ASSERT_EQ(fakes.messages.shown.size(), 1u) << c.file;
        if (c.fromExamples)
            example->trigger();
        else
            Trigger(window, QStringLiteral("defineCrystalAction"));
        ASSERT_EQ(fakes.messages.shown.size(), 1u) << c.file;
        EXPECT_EQ(fakes.messages.shown[0].text.rfind(
                      "The structure of the last run is not loaded. " +
                          (c.text.empty() ? std::string("zero: ") : std::string(c.file) + ": "),
                      0),
                  0u)
            << fakes.messages.shown[0].text;
        EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("Structure_FileName"), "") << c.file;
        EXPECT_EQ(started.CellDialog().Structure() != nullptr, c.fromExamples) << c.file;
        // Asked again, the crystal comes without a word; an example loads.
        Trigger(window, QStringLiteral("defineCrystalAction"));
        example->trigger();
        EXPECT_EQ(fakes.messages.shown.size(), 1u) << c.file;
        ASSERT_NE(started.CellDialog().Structure(), nullptr) << c.file;
        window.close();
    }
}

} // namespace
