// File → "Open Experiment…" and "Save Experiment…".
#include "support/SimulatorFixture.h"
#include "ui/MainMenu.h"
#include "ui/MainWindow.h"

#include <QFile>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

class ExperimentMenu : public testsupport::SimulatorFixture {
protected:
    std::string Path(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }
    // Built straight on the simulator with no window around it. The tests pass paths to it
    // themselves, so no file dialog comes into play.
    ui::MainMenu menu{sim};
};

TEST_F(ExperimentMenu, TheFileMenuBeginsWithOpenAndSaveAndTheirShortcuts) {
    // Laid out but never shown: its views are OpenGL widgets.
    ui::MainWindow window{sim};
    // front() is the first menu of the bar, so this relies on File staying first there. The size
    // check below guards the indexing of entries 0 to 2.
    const QList<QAction*> entries = window.menuBar()->actions().front()->menu()->actions();
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("&Open Experiment…"));
    EXPECT_EQ(entries[0]->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("&Save Experiment…"));
    EXPECT_EQ(entries[1]->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_TRUE(entries[2]->isSeparator());
}

TEST_F(ExperimentMenu, ASavedExperimentOpensAsItWasSaved) {
    GenerateLattice(7.1, 8.2, 9.3, 80, 95, 105, 1.5);
    shutter.SetShutterOpen(true);
    goniometer.Slider(Circle::Omega).SetPosition(25);
    const experiment::ExperimentDocument saved = sim.CaptureExperiment();
    menu.SaveExperimentTo(Path("saved.ewx"));

    // Both the angle and the cell differ from the saved state before it is opened again, so the
    // comparison below can hold only if opening restores them.
    goniometer.Slider(Circle::Omega).SetPosition(-60);
    GenerateLattice(5, 5, 5, 90, 90, 90, 2);
    menu.OpenExperimentFrom(Path("saved.ewx"));

    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(sim.CaptureExperiment(), saved);
}

TEST_F(ExperimentMenu, WhatCannotBeOpenedOrSavedIsOneWarningAndChangesNothing) {
    GenerateLattice(7.1, 8.2, 9.3, 80, 95, 105, 1.5);
    const experiment::ExperimentDocument before = sim.CaptureExperiment();
    QFile broken(QString::fromStdString(Path("broken.ewx")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"format\": \"ewaldlab-experiment\", \"version\": 1, ");
    // Closing writes out the buffered text, so the menu reads the whole fragment from disk.
    broken.close();

    menu.OpenExperimentFrom(Path("broken.ewx"));
    menu.OpenExperimentFrom(Path("none.ewx"));
    menu.SaveExperimentTo(Path("no-such-folder/saved.ewx"));

    // One message for each of the three calls, in the order of the calls; the indices below depend
    // on that.
    ASSERT_EQ(fakes.messages.shown.size(), 3u);
    EXPECT_NE(fakes.messages.shown[0].text.find("broken.ewx cannot be opened: line 1"), std::string::npos)
        << fakes.messages.shown[0].text;
    EXPECT_NE(fakes.messages.shown[1].text.find("there is no such file"), std::string::npos);
    EXPECT_NE(fakes.messages.shown[2].text.find("could not be saved"), std::string::npos);
    EXPECT_EQ(sim.CaptureExperiment(), before);
    // Saving reports the absent folder instead of creating it.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("no-such-folder/saved.ewx"))));
}

} // namespace
