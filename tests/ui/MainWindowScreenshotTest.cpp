/*
 * Runs the real main window on a display and judges what its OpenGL views draw by counting and
 * comparing pixels. The tests change the fixture's models, let the event loop deliver the pending
 * repaints, take a picture and look for colours, outlines or positions in it. The limits are
 * loose, so that small differences in rendering do not matter. Some pictures are also written to
 * the working folder. The window has to be exposed before a picture is taken, so every test waits
 * for that first.
 */
#include "ui/MainWindow.h"

#include "support/SimulatorFixture.h"

#include "render/SceneView.h"
#include "scene/SceneBatches.h"
#include "ui/FrameWindow.h"

#include <QImage>
#include <QLineF>
#include <QOpenGLWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The real main window on a display, drawn once and saved as main-window.png in
// the build folder for people to look at.
class MainWindowScreenshotTest : public testsupport::SimulatorFixture {
protected:
    ui::MainWindow mainWindow{sim};
};

TEST_F(MainWindowScreenshotTest, ShowsTheViewsBesideTheSidePanelAboveTheControlStrip) {
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    auto* mainView = mainWindow.findChild<QWidget*>(QStringLiteral("mainView"));
    auto* centringView = mainWindow.findChild<QWidget*>(QStringLiteral("centringView"));
    ASSERT_NE(mainView, nullptr);
    ASSERT_NE(centringView, nullptr);
    EXPECT_TRUE(mainView->isVisible());
    EXPECT_TRUE(centringView->isVisible());
    EXPECT_EQ(centringView->size(), QSize(179, 169));
    // The 118 pixels are the height of the control strip under the main view.
    EXPECT_EQ(mainView->height() + 118, mainWindow.centralWidget()->height());
    EXPECT_GT(mainView->width(), 1100);

    // Saved before the pixel checks below, so the picture is there to look at even when they fail.
    const QImage picture = mainWindow.grab().toImage();
    EXPECT_TRUE(picture.save(QStringLiteral("main-window.png")));
    // The main view shows the instrument on its teal background, not a blank area.
    const QImage view = mainView->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb teal = qRgb(0, 128, 128);
    EXPECT_EQ(view.pixel(5, 5), teal);
    int instrument = 0;
    // Every fourth pixel in both directions is enough and keeps the loop short; each comparison
    // adds 0 or 1.
    for (int y = 0; y < view.height(); y += 4)
        for (int x = 0; x < view.width(); x += 4)
            instrument += view.pixel(x, y) != teal;
    // Sampling every fourth column and row leaves a sixteenth of the pixels. A view of 1120 by 640
    // has 44800 samples, of which more than 4480 must differ from the background.
    EXPECT_GT(instrument, view.width() * view.height() / 16 / 10); // over a tenth of the samples
}

} // namespace

namespace {

// The main window with its views on a display, for tests that look at what the views draw.
class ShownMainWindow : public testsupport::SimulatorFixture {
protected:
    // This is not done in the constructor because the ASSERT macros return from the function,
    // which a constructor does not allow. When one fails here, the test body is not run, so the
    // tests can use both view pointers unchecked.
    void SetUp() override {
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
        mainView = mainWindow.findChild<QOpenGLWidget*>(QStringLiteral("mainView"));
        centringView = mainWindow.findChild<QOpenGLWidget*>(QStringLiteral("centringView"));
        ASSERT_NE(mainView, nullptr);
        ASSERT_NE(centringView, nullptr);
    }
    // What the view shows once pending changes have been drawn.
    static QImage Picture(QOpenGLWidget* view) {
        // Changes to the models only schedule a repaint; running the event loop first lets them
        // reach the view. The fixed RGB32 format makes pixels comparable with qRgb values.
        QCoreApplication::processEvents();
        return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    ui::MainWindow mainWindow{sim};
    QOpenGLWidget* mainView = nullptr;
    QOpenGLWidget* centringView = nullptr;
};

// Pixels of the crystal's green in the centring view, and their centre.
struct GreenPixels {
    // With a count of 0 the centre stays at the origin and means nothing, so callers check the
    // count before they use it.
    int count = 0;
    QPointF centre;
};

GreenPixels FindGreen(const QImage& image) {
    GreenPixels g;
    double sx = 0, sy = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Green has to lead both other channels by more than 30, which leaves out greys and
            // the teal background: (60, 100, 60) counts, (80, 100, 60) does not.
            if (qGreen(p) > qRed(p) + 30 && qGreen(p) > qBlue(p) + 30) {
                ++g.count;
                sx += x;
                sy += y;
            }
        }
    // The mean position of the green pixels; without any there would be a division by zero.
    if (g.count > 0) g.centre = QPointF(sx / g.count, sy / g.count);
    return g;
}

TEST_F(ShownMainWindow, ExposureShowsBeamsAndSpotsAndIsSavedForPeopleToLookAt) {
    cellDialog.updateButton.Click();
    shutter.shutterSwitch.Click();
    frameImage.showFrames.SetChecked(true);
    goniometer.Slider(Circle::Omega).SetPosition(30);
    // Makes sure that there are beams to draw, so a failure further down points to the drawing and
    // not to the diffraction.
    ASSERT_GT(in.reflectionCube->Lines()->Size(), 0u);

    auto* frameWindow = mainWindow.findChild<ui::FrameWindow*>();
    ASSERT_NE(frameWindow, nullptr);
    // The frame window is a window of its own and becomes exposed separately from the main window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frameWindow));
    QCoreApplication::processEvents();
    const QImage frame = frameWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(frame.size(), QSize(600, 600));
    int white = 0;
    // The outermost row and column on each side are left out, so white along the edge of the
    // window cannot pass for a spot.
    for (int y = 1; y < frame.height() - 1; ++y)
        for (int x = 1; x < frame.width() - 1; ++x)
            white += frame.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, 0);
    EXPECT_TRUE(frame.save(QStringLiteral("experiment-frame-window.png")));

    const QImage view = Picture(mainView);
    int red = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            const QRgb p = view.pixel(x, y);
            // Only strong, nearly pure red counts, so shaded or brownish parts of the instrument
            // are left out.
            red += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
        }
    EXPECT_GT(red, 0); // red beams and recorded points
    EXPECT_TRUE(mainWindow.grab().toImage().save(QStringLiteral("experiment-main-window.png")));
}

TEST_F(ShownMainWindow, TurningTheInstrumentLeavesTheCentringPictureInPlace) {
    const QImage before = Picture(centringView);
    navigation.Press(100, 100);
    navigation.Drag({true, false}, 160, 130);
    const QImage after = Picture(centringView);
    // Proves that the drag did turn the instrument; otherwise two equal pictures would say
    // nothing.
    ASSERT_NE(in.instrumentRoot->Up(), (scene::Vec3f{0, 1, 0}));

    // The fixed main light shades the turned instrument differently, so compare
    // outlines, not shades: what stands out from the background must not move.
    const QRgb background = before.pixel(2, 2);
    // Adds up the differences of the three channels. A pixel that is off by 10 in each makes 30
    // and still counts as background, one more in any channel makes it stand out.
    const auto standsOut = [background](QRgb p) {
        return std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                   std::abs(qBlue(p) - qBlue(background)) >
               30;
    };
    int outline = 0, moved = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const bool a = standsOut(before.pixel(x, y)), b = standsOut(after.pixel(x, y));
            outline += a;
            // Counts pixels that joined the outline as well as those that left it, so a shifted
            // shape shows up on both of its sides.
            moved += a != b;
        }
    // Without a real outline the limit below would come to nothing or be decided by a few pixels.
    // With 2000 outline pixels, fewer than 100 may change.
    ASSERT_GT(outline, 100);
    EXPECT_LT(moved, outline / 20);
}

TEST_F(ShownMainWindow, RaisingTheCrystalByTwentyStepsMovesItAboutTwelvePixels) {
    const GreenPixels before = FindGreen(Picture(centringView));
    ASSERT_GT(before.count, 10);
    centring.headZ.SetPosition(20);
    const GreenPixels after = FindGreen(Picture(centringView));
    // The length of the shift in any direction, accepted from 10 to 15 pixels.
    EXPECT_NEAR(QLineF(before.centre, after.centre).length(), 12.5, 2.5);
}

TEST_F(ShownMainWindow, ViewsFollowTheirSettings) {
    centring.showCamera.SetChecked(false);
    EXPECT_FALSE(centringView->isVisible());
    centring.showCamera.SetChecked(true);
    EXPECT_TRUE(centringView->isVisible());

    sim.MainView().SetBackground(foundation::colours::Red);
    // A corner pixel, where the instrument does not reach, shows the new background once Picture
    // has let the repaint happen.
    EXPECT_EQ(Picture(mainView).pixel(3, 3), qRgb(255, 0, 0));
}

} // namespace

namespace {

TEST_F(ShownMainWindow, SavedViewImagesShowTheViewAtItsSizeOrTwiceIt) {
    QTemporaryDir pictures;
    const QImage shown = Picture(mainView);
    const struct {
        int scale;
        const char* name;
    } cases[] = {{1, "view.png"}, {2, "view-twice.png"}};
    for (const auto& c : cases) {
        const QString path = QDir(pictures.path()).filePath(QString::fromLatin1(c.name));
        // The cast is not checked at run time, so it depends on the widget named mainView being a
        // SceneView.
        auto* view = static_cast<render::SceneView*>(mainView);
        ASSERT_TRUE(sim.Pictures().SaveImage(view->Picture(c.scale), path.toStdString()));
        const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(saved.size(), shown.size() * c.scale);
        // The same picture: the corner shows the background, the middle the instrument alike.
        EXPECT_EQ(saved.pixel(2, 2), shown.pixel(2, 2));
        // Brings the larger picture back to the size of the view, so that both can be compared at
        // the same coordinates; at scale 1 the size stays as it is.
        const QImage back = saved.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int alike = 0, total = 0;
        // Takes every eighth pixel each way and counts the samples in the inner loop's step. A
        // view of 1120 by 640 gives 11200 of them, and more than 10080 must agree in red to within
        // 40, which allows for smoothed edges.
        for (int y = 0; y < shown.height(); y += 8)
            for (int x = 0; x < shown.width(); x += 8, ++total)
                alike += qAbs(qRed(back.pixel(x, y)) - qRed(shown.pixel(x, y))) < 40;
        EXPECT_GT(alike, total * 9 / 10) << c.scale;
    }
}

} // namespace
