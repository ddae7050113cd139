#include "support/SimulatorFixture.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The completeness window over the main window half way through a sweep, saved as
// completeness-during-sweep.png (the whole screen) in the build folder for people to look at.
class CompletenessScreenshotTest : public testsupport::SimulatorFixture {
protected:
    ui::MainWindow mainWindow{sim};
};

TEST_F(CompletenessScreenshotTest, ShowsRecordedShellsDuringASweep) {
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    GenerateLattice(7.1, 8.2, 9.3, 80, 95, 105, 1.2);
    shutter.SetShutterOpen(true);
    sim.Completeness().window.Show();
    sweep.window.Show();
    sweep.frameCountField.SetValue(120);
    sweep.stepField.SetValue(1.5);
    sweep.goButton.Click();
    for (int frame = 0; frame < 60; ++frame)
        sweep.sweepTimer.Tick();
    ASSERT_TRUE(sweep.Sweeping());
    auto* window = mainWindow.findChild<QWidget*>(QStringLiteral("completenessWindow"));
    ASSERT_NE(window, nullptr);
    window->move(mainWindow.geometry().right() - window->width() - 40, mainWindow.geometry().top() + 60);
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    const QImage chart = window->findChild<QWidget*>(QStringLiteral("completenessChart"))
                             ->grab()
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    int recordedPixels = 0;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x)
            recordedPixels += chart.pixel(x, y) == qRgb(255, 0, 0); // as recorded points are drawn
    EXPECT_GT(recordedPixels, 500);                                 // recorded bars are drawn
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(
        QStringLiteral("completeness-during-sweep.png")));
}

} // namespace
