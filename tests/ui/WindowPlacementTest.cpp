/*
 * Tests that windows return to the places they had, and that a place is always brought onto the
 * screen. The clamping is checked alone on plain rectangles, then storing and restoring through
 * the settings, and last the main window doing both by itself. Places are kept as text under each
 * window's object name, so that name links an old window with its successor.
 */
#include "ui/WindowPlacement.h"

#include "support/SimulatorFixture.h"
#include "ui/MainWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ClampOnto, MovesAndShrinksAWindowOntoTheArea) {
    const QRect area(0, 0, 1600, 1000);
    const struct {
        QRect window, placed;
    } cases[] = {{{100, 100, 800, 600}, {100, 100, 800, 600}},   // inside already
                 {{-300, 50, 800, 600}, {0, 50, 800, 600}},      // off the left edge
                 {{1500, 900, 800, 600}, {800, 400, 800, 600}},  // off the bottom right
                 {{5000, -5000, 300, 200}, {1300, 0, 300, 200}}, // on no screen at all
                 {{-10, -10, 2000, 1200}, {0, 0, 1600, 1000}}};  // larger than the screen
    // The size is limited first and the position then follows from it. The window at (1500, 900)
    // with 800 × 600 can start no further than 1600 - 800 = 800 and 1000 - 600 = 400.
    for (const auto& c : cases)
        EXPECT_EQ(ui::ClampOnto(c.window, area), c.placed) << c.window.x() << "," << c.window.y();
}

using WindowPlacementTest = testsupport::SimulatorFixture;

TEST_F(WindowPlacementTest, WindowsComeBackWhereTheyWereKeptAndOnAScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget resizable, fixed;
    resizable.setObjectName(QStringLiteral("resizable"));
    fixed.setObjectName(QStringLiteral("fixed"));
    fixed.setFixedSize(120, 90);
    resizable.setGeometry(screen.x() + 40, screen.y() + 30, 300, 200);
    fixed.setGeometry(screen.x() + 70, screen.y() + 60, 120, 90);
    // Store gives back something that tests false on success, unlike Restore, which is true when a
    // place was applied.
    ASSERT_FALSE(ui::WindowPlacement(settings).Store({&resizable, &fixed}));

    QWidget resizableAgain, fixedAgain, unknown;
    resizableAgain.setObjectName(QStringLiteral("resizable"));
    fixedAgain.setObjectName(QStringLiteral("fixed"));
    fixedAgain.setFixedSize(120, 90);
    unknown.setObjectName(QStringLiteral("unknown"));
    // This one object is also used after the section is rewritten below, so Restore has to read
    // the settings at each call.
    const ui::WindowPlacement placement(settings);
    EXPECT_TRUE(placement.Restore(resizableAgain));
    EXPECT_TRUE(placement.Restore(fixedAgain));
    EXPECT_FALSE(placement.Restore(unknown));
    EXPECT_EQ(resizableAgain.geometry(), resizable.geometry());
    EXPECT_EQ(fixedAgain.geometry(), fixed.geometry());

    // A place kept on a screen that is gone comes back onto this one.
    ASSERT_FALSE(settings.WriteSection(ui::WindowPlacement::Section, {{"resizable", "-9000,-9000,300,200"}}));
    EXPECT_TRUE(placement.Restore(resizableAgain));
    EXPECT_TRUE(screen.contains(resizableAgain.geometry()));
    // What is no place is ignored.
    ASSERT_FALSE(settings.WriteSection(ui::WindowPlacement::Section, {{"resizable", "10,20,wide"}}));
    EXPECT_FALSE(placement.Restore(resizableAgain));
}

TEST_F(WindowPlacementTest, TheMainWindowAndItsDialogsKeepTheirPlacesFromRunToRun) {
    QRect kept;
    {
        ui::MainWindow first(sim);
        // Made smaller than its initial size, so that a second window merely opening at its
        // defaults would not pass.
        first.setGeometry(first.geometry().adjusted(0, 0, -100, -50));
        kept = first.geometry();
        // The close has to come before the settings are read, as that is when the places are
        // expected to be written.
        first.close();
    }
    // Only the presence of an entry is checked, for two windows the test itself never opens.
    EXPECT_TRUE(settings.ReadSection(ui::WindowPlacement::Section).Find("frameWindow"));
    EXPECT_TRUE(settings.ReadSection(ui::WindowPlacement::Section).Find("sweepDialog"));
    ui::MainWindow second(sim);
    EXPECT_EQ(second.geometry(), kept);
}

} // namespace
