// Tools → Examples as the program runs it. This program also runs from a
// staged install, away from the source and build trees, where the examples
// must be found beside the installed programs.
#include "lab/ExampleStructures.h"
#include "support/SimulatorFixture.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

class ExamplesMenuTest : public testsupport::SimulatorFixture {
protected:
    ui::MainWindow mainWindow{sim};
};

TEST_F(ExamplesMenuTest, EveryExampleLoadsIntoDefineCrystalAndGeneratesItsLattice) {
    const auto* menu = mainWindow.findChild<QMenu*>(QStringLiteral("examplesMenu"));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    const auto examples = lab::ExampleStructures();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(examples.size()));
    for (std::size_t i = 0; i < examples.size(); ++i) {
        const lab::ExampleStructure& example = examples[i];
        SCOPED_TRACE(example.file);
        EXPECT_EQ(actions[i]->text().toStdString(), example.caption);
        actions[i]->trigger();
        EXPECT_TRUE(fakes.messages.shown.empty()) << fakes.messages.shown.back().text;
        fakes.messages.shown.clear();
        ASSERT_NE(cellDialog.Structure(), nullptr);
        EXPECT_EQ(cellDialog.Structure()->FileName(), example.file);
        // The caption names the space group the file gives (without its origin choice).
        const std::string& group = cellDialog.spaceGroupField.Text();
        std::string named = "(";
        named.append(group, 0, group.find(':'));
        named += ')';
        EXPECT_NE(std::string(example.caption).find(named), std::string::npos) << group;
        cellDialog.updateButton.Click();
        EXPECT_TRUE(lattice.Generated());
        EXPECT_EQ(lattice.Definition().structureFile, example.file);
    }
}

} // namespace
