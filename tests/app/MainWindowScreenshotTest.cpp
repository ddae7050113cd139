#include "app/MainWindow.h"

#include "support/SimulatorFixture.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The real main window on a display, drawn once and saved as main-window.png in
// the build folder for people to look at.
class MainWindowScreenshotTest : public testsupport::SimulatorFixture {
protected:
    app::TForm1 form{sim};
};

TEST_F(MainWindowScreenshotTest, ShowsTheViewsBesideTheSidePanelAboveTheControlStrip) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* mainView = form.findChild<QWidget*>(QStringLiteral("GLSceneViewer1"));
    auto* centringView = form.findChild<QWidget*>(QStringLiteral("GLSceneViewer2"));
    ASSERT_NE(mainView, nullptr);
    ASSERT_NE(centringView, nullptr);
    EXPECT_TRUE(mainView->isVisible());
    EXPECT_TRUE(centringView->isVisible());
    EXPECT_EQ(centringView->size(), QSize(179, 169));
    EXPECT_EQ(mainView->height() + 118, form.centralWidget()->height());
    EXPECT_GT(mainView->width(), 1100);

    const QImage picture = form.grab().toImage();
    EXPECT_TRUE(picture.save(QStringLiteral("main-window.png")));
    // The main view shows the instrument on its teal background, not a blank area.
    const QImage view = mainView->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb teal = qRgb(0, 128, 128);
    EXPECT_EQ(view.pixel(5, 5), teal);
    int instrument = 0;
    for (int y = 0; y < view.height(); y += 4)
        for (int x = 0; x < view.width(); x += 4)
            instrument += view.pixel(x, y) != teal;
    EXPECT_GT(instrument, view.width() * view.height() / 16 / 10); // over a tenth of the samples
}

} // namespace
