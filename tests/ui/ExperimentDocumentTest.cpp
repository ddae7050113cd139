// The experiment as the main window's document: its file in the title with the mark of
// unsaved changes, the question whether to save them before they would be lost, and no
// other experiment opened while a sweep runs.
#include "experiment/ExperimentFile.h"
#include "support/SimulatorFixture.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using toolkit::SaveChoice;

class ExperimentDocument : public testsupport::SimulatorFixture {
protected:
    std::string Path(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }
    void Trigger(const char* name) {
        auto* action = mainWindow.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    void TurnOmega(int degrees) { goniometer.Slider(Circle::Omega).SetPosition(degrees); }
    std::string FileText(const char* name) const {
        QFile file(QString::fromStdString(Path(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // Laid out but never shown: its views are OpenGL widgets.
    ui::MainWindow mainWindow{sim};
    ui::MainMenu& menu = mainWindow.Menu();
};

TEST_F(ExperimentDocument, TheTitleNamesTheFileAndMarksChangesSinceItWasSavedOrOpened) {
    const QString untitled = QStringLiteral("EwaldLab — Single-Crystal Diffraction Simulator[*]");
    EXPECT_EQ(mainWindow.windowTitle(), untitled);
    EXPECT_FALSE(mainWindow.isWindowModified()); // as every start gives it: nothing to save
    TurnOmega(25);
    EXPECT_TRUE(mainWindow.isWindowModified());

    menu.OpenExperimentFrom(Path("none.ewx")); // cannot be opened: nothing changes
    EXPECT_TRUE(mainWindow.isWindowModified());
    EXPECT_EQ(mainWindow.windowTitle(), untitled);
    ASSERT_FALSE(menu.SaveExperimentTo(Path("no-such-folder/lost.ewx")));
    EXPECT_TRUE(mainWindow.isWindowModified());

    ASSERT_TRUE(menu.SaveExperimentTo(Path("first.ewx")));
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("EwaldLab — first.ewx[*]"));
    EXPECT_FALSE(mainWindow.isWindowModified());
    TurnOmega(-40);
    EXPECT_TRUE(mainWindow.isWindowModified());
    menu.OpenExperimentFrom(Path("first.ewx"));
    EXPECT_FALSE(mainWindow.isWindowModified());
    EXPECT_EQ(sim.Model().Angles().omega, 25);
}

// Quit, Open and New Data Set ask first when the experiment changed: Cancel keeps it as it
// is, Save writes it to its file, Discard goes on. Unchanged, nothing is asked.
TEST_F(ExperimentDocument, WhatWouldLoseTheChangesAsksWhetherToSaveThem) {
    Trigger("newDataSetAction");
    EXPECT_TRUE(fakes.questions.asked.empty());

    GenerateLattice(7.1, 8.2, 9.3, 80, 95, 105, 1.5);
    shutter.SetShutterOpen(true);
    TurnOmega(25);
    const std::size_t recorded = sim.DataSet().Count();
    ASSERT_GT(recorded, 0u);
    fakes.questions.answers = {SaveChoice::Cancel, SaveChoice::Cancel, SaveChoice::Cancel};
    EXPECT_FALSE(mainWindow.close());
    Trigger("openExperimentAction"); // cancelled before the file dialog opens
    Trigger("newDataSetAction");
    EXPECT_EQ(fakes.questions.asked, std::vector<std::string>(3, "Save changes to the experiment?"));
    EXPECT_EQ(sim.DataSet().Count(), recorded);
    EXPECT_TRUE(mainWindow.isWindowModified());

    // With a file, Save writes the experiment there without asking where.
    ASSERT_TRUE(menu.SaveExperimentTo(Path("kept.ewx")));
    TurnOmega(-40);
    const std::string changed = experiment::FormatExperiment(sim.CaptureExperiment());
    fakes.questions.answers = {SaveChoice::Save};
    Trigger("newDataSetAction");
    EXPECT_EQ(FileText("kept.ewx"), changed);
    EXPECT_EQ(sim.DataSet().Count(), 0u);

    fakes.questions.answers = {SaveChoice::Discard};
    TurnOmega(10);
    EXPECT_TRUE(mainWindow.close());
    EXPECT_EQ(fakes.questions.asked.size(), 5u);
    EXPECT_EQ(FileText("kept.ewx"), changed);
}

TEST_F(ExperimentDocument, NoExperimentOpensWhileASweepRuns) {
    GenerateLattice(8, 8, 8, 90, 90, 90, 1.5);
    ASSERT_TRUE(menu.SaveExperimentTo(Path("other.ewx")));
    sweep.goButton.Click();
    ASSERT_TRUE(sweep.Sweeping());
    const experiment::ExperimentDocument during = sim.CaptureExperiment();

    Trigger("openExperimentAction"); // refused before the question and the file dialog
    menu.OpenExperimentFrom(Path("other.ewx"));
    EXPECT_TRUE(sweep.Sweeping());
    EXPECT_EQ(sim.CaptureExperiment(), during);
    EXPECT_TRUE(fakes.questions.asked.empty());
    ASSERT_EQ(fakes.messages.shown.size(), 2u);
    for (const auto& message : fakes.messages.shown)
        EXPECT_EQ(message.text, "A sweep is running: open an experiment when it has ended.");
}

} // namespace
