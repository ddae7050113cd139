/*
 * Drives the whole program through its models and checks what reaches the screen, from widget
 * texts and geometry to the pixels of grabbed pictures. Each test sets the fixture's models, lets
 * the event loop run so that the widgets catch up, and then reads them by object name or type.
 * Pixel checks count near matches of a colour in a rectangle, because smoothed glyph edges rarely
 * have the exact colour. The window has to be exposed before a test starts.
 */
#include "diffraction/ResolutionRings.h"
#include "render/SceneView.h"
#include "support/SimulatorFixture.h"
#include "ui/ColourValue.h"
#include "ui/FrameWindow.h"
#include "ui/MainMenu.h"
#include "ui/MainViewInput.h"
#include "ui/MainWindow.h"
#include "ui/WindowPlacement.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QOpenGLWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// The main window on a display, with its read-outs and secondary windows.
class ReadoutsScreenTest : public testsupport::SimulatorFixture {
protected:
    void SetUp() override {
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    }
    // Throws instead of returning null, because it hands out a reference and ASSERT macros work
    // only in functions returning void. An exception fails the running test with the missing name.
    template <class Widget = QWidget> Widget& Child(const char* name) {
        auto* child = mainWindow.findChild<Widget*>(QString::fromLatin1(name));
        if (!child) throw std::runtime_error(std::string("no control ") + name);
        return *child;
    }
    // Pixels of `image` inside `box` that are near `colour`.
    static int PixelsNear(const QImage& image, const QRect& box, const QColor& colour) {
        int count = 0;
        // The box is clipped to the image, so a rectangle partly outside it counts only the pixels
        // that exist, and one wholly outside gives 0.
        for (int y = std::max(box.top(), 0); y <= std::min(box.bottom(), image.height() - 1); ++y)
            for (int x = std::max(box.left(), 0); x <= std::min(box.right(), image.width() - 1); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The three channel differences are added and must stay below 60. Against (255,
                // 255, 160), the pixel (240, 240, 150) differs by 15 + 15 + 10 = 40 and counts;
                // (235, 235, 140) differs by exactly 60 and does not.
                count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                             std::abs(c.blue() - colour.blue()) <
                         60;
            }
        return count;
    }

    // The simulator belongs to the base fixture, so it is built before this window and outlives
    // it.
    ui::MainWindow mainWindow{sim};
};

// At 2θ = 30° the rings run off the frame's top edge; each is labelled where it is on the frame.
TEST_F(ReadoutsScreenTest, EveryRingOnTheFrameIsLabelledInsideIt) {
    frameImage.showFrames.SetChecked(true);
    sim.Rings().showRings.SetChecked(true);
    goniometer.Slider(Circle::TwoTheta).SetPosition(30);
    auto* window = mainWindow.findChild<ui::FrameWindow*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QFontMetricsF metrics(window->font());
    const int size = frameImage.Frame().Size();
    int labelled = 0;
    for (const diffraction::ResolutionRing& ring : sim.Rings().Rings()) {
        // A ring without arcs has no place for a label and is passed over.
        if (ring.Arcs.empty()) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%g Å", ring.DSpacing);
        const QString label = QString::fromUtf8(text);
        const auto box =
            diffraction::RingLabelPlace(ring, size, metrics.horizontalAdvance(label), metrics.height());
        ASSERT_TRUE(box) << ring.DSpacing;
        // Bottom is the lower edge of the label, so the top of its rectangle lies one text height
        // above it.
        const QRect area(
            QPoint(static_cast<int>(box->Left), static_cast<int>(box->Bottom - metrics.height())),
            QSize(static_cast<int>(metrics.horizontalAdvance(label)), static_cast<int>(metrics.height())));
        EXPECT_TRUE(QRect(0, 0, size, size).contains(area)) << ring.DSpacing;
        // The label's glyphs are drawn in the rings' colour.
        EXPECT_GT(PixelsNear(picture, area, QColor(255, 255, 160)), 5) << ring.DSpacing;
        ++labelled;
    }
    // Guards against a loop that skipped every ring and so checked nothing.
    EXPECT_GE(labelled, 3);
}

// A pinned label follows its point as the view turns, and says when the point is recorded.
TEST_F(ReadoutsScreenTest, APinnedLabelFollowsItsPointAndUpdates) {
    GenerateLattice(9, 9, 9, 90, 90, 90, 2.5);
    shutter.SetShutterOpen(true);
    auto& view = Child<QOpenGLWidget>("mainView");
    const auto* input = view.findChild<ui::MainViewInput*>();
    ASSERT_NE(input, nullptr);
    controllers::ReflectionPicker& picker = sim.Picker();
    const auto projected = [&](std::size_t i) {
        return input->Projection().toPixels(scene::Vec3d(in.latticeCube->Spheres()->WorldPosition(i)));
    };
    // A point not recorded, seen alone at its place.
    std::optional<std::size_t> chosen;
    // The bound leaves out the last index. Written as i + 1, it also holds for an empty lattice,
    // where an unsigned Count() - 1 would wrap round.
    for (std::size_t i = 0; i + 1 < lattice.Count() && !chosen; ++i) {
        const scene::Vec3d at = projected(i);
        const bool inView =
            at.z > 0 && at.x > 40 && at.y > 40 && at.x < view.width() - 200 && at.y < view.height() - 120;
        // The picker has to answer with this very index; otherwise the click below could pin
        // another point that lies over it.
        if (inView && !sim.Engine().Recorded(i) && picker.PointAt(input->Projection(), at.x, at.y) == i)
            chosen = i;
    }
    ASSERT_TRUE(chosen);
    const scene::Vec3d at = projected(*chosen);
    QTest::mouseClick(&view, Qt::LeftButton, {},
                      QPoint(static_cast<int>(std::lrint(at.x)), static_cast<int>(std::lrint(at.y))));
    ASSERT_TRUE(picker.viewReadout.Pinned());
    auto* label = mainWindow.findChild<QLabel*>(QStringLiteral("reflectionLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("\nnot recorded")));

    navigation.TurnBy(80, 30);
    // Gives the event loop time to move the label before its place is read.
    QTest::qWait(50);
    const scene::Vec3d turned = projected(*chosen);
    // The point must really have moved, or the comparisons below would also pass for a label that
    // stayed where it was.
    EXPECT_GT(std::hypot(turned.x - at.x, turned.y - at.y), 10.0);
    EXPECT_EQ(picker.viewReadout.X(), std::lrint(turned.x));
    EXPECT_EQ(picker.viewReadout.Y(), std::lrint(turned.y));
    // Going through global coordinates makes the comparison independent of which widget is the
    // label's parent.
    const QPoint shownAt = view.mapFromGlobal(label->mapToGlobal(QPoint(0, 0)));
    EXPECT_LE(std::abs(shownAt.x() - (picker.viewReadout.X() + 14)), 1);

    const crystal::LatticePoint hkl = lattice.Points()[*chosen];
    // DriveTo only begins the drive and may refuse, in which case its outcome text explains the
    // failure. The loop below then takes every step at once, without waiting for a timer.
    ASSERT_TRUE(sim.Drive().DriveTo(hkl)) << sim.Drive().outcome.Text();
    while (sim.Drive().Driving())
        sim.Drive().DriveStep();
    QTest::qWait(50);
    ASSERT_TRUE(sim.Engine().Recorded(*chosen));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("\nrecorded"))) << label->text().toStdString();

    // A saved picture of the view shows the pinned label where the view shows it, at either size.
    ui::MainMenu menu{sim};
    QMenuBar bar;
    menu.Build(bar, Child<render::SceneView>("mainView"), *label);
    // Taken once in the view's own pixels and multiplied for each picture. A label at (100, 50) of
    // 80 × 30 is looked for at (200, 100) with 160 × 60 pixels at scale 2.
    const QRect labelInView(view.mapFromGlobal(label->mapToGlobal(QPoint(0, 0))), label->size());
    QTemporaryDir folder;
    for (const int scale : {1, 2}) {
        const std::string path = folder.filePath(QStringLiteral("view%1.png").arg(scale)).toStdString();
        ASSERT_TRUE(menu.SaveViewImageTo(path, scale));
        const QImage saved(QString::fromStdString(path));
        const QRect scaled(labelInView.topLeft() * scale, labelInView.size() * scale);
        // More than a third of the rectangle must have the label's pale background, the rest being
        // left for text and border. For 160 × 60 pixels that is more than 3200.
        EXPECT_GT(PixelsNear(saved, scaled, QColor(255, 255, 225)), scaled.width() * scaled.height() / 3)
            << scale;
    }
}

// Before any lattice the window says so; its summary shows whole; its bars follow the palette.
TEST_F(ReadoutsScreenTest, TheCompletenessWindowWithoutALatticeAndInColourBlindMode) {
    sim.Completeness().window.Show();
    auto& window = Child("completenessWindow");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto& table = Child<QTableWidget>("completenessTable");
    ASSERT_GE(table.rowCount(), 1);
    EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("no lattice"));
    // A cell that was never filled has a null item, which the condition skips.
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < table.columnCount(); ++column)
            if (const QTableWidgetItem* item = table.item(row, column)) {
                EXPECT_FALSE(item->text().contains(QStringLiteral("nan"))) << row << "," << column;
            }
    auto& chart = Child("completenessChart");
    EXPECT_GT(PixelsNear(chart.grab().toImage(), chart.rect(), Qt::black), 20); // "no lattice" is written

    cellDialog.spaceGroupField.SetText("P 1 21/c 1");
    GenerateLattice(7.1, 8.2, 9.3, 90, 95, 90, 1.5);
    shutter.SetShutterOpen(true);
    QTest::qWait(20);
    auto& summary = Child<QLabel>("overallCompleteness");
    // Measures the text in a box as wide as the label but 1000 pixels high, so wrapped lines add
    // height without being cut off. The width can still come out too large when a single word does
    // not fit.
    const QRect needed = QFontMetrics(summary.font())
                             .boundingRect(QRect(0, 0, summary.width(), 1000),
                                           summary.wordWrap() ? Qt::TextWordWrap : 0, summary.text());
    EXPECT_LE(needed.width(), summary.width()) << summary.text().toStdString();
    EXPECT_LE(needed.height(), summary.height()) << summary.text().toStdString();

    // Asks for a repaint and lets the event loop run before grabbing, so that the count belongs to
    // the current palette.
    const auto barPixels = [&](const QColor& colour) {
        chart.update();
        QTest::qWait(20);
        return PixelsNear(chart.grab().toImage(), chart.rect(), colour);
    };
    const QColor standard = QColor(255, 0, 0);
    EXPECT_GT(barPixels(standard), 100);
    sim.Colours().colourBlindSafe.SetChecked(true);
    const foundation::Rgb safe = sim.View().Palette().recorded;
    // No pixel near the standard red may remain, which shows that the old bars are gone and not
    // merely joined by new ones.
    EXPECT_EQ(barPixels(standard), 0);
    EXPECT_GT(barPixels(ui::ToQColor(safe)), 100);
}

// Every window the main window makes keeps its place, the planning windows too.
TEST_F(ReadoutsScreenTest, TheDriveAndCompletenessWindowsKeepTheirPlaces) {
    std::map<std::string, QRect> kept;
    for (const char* name : {"driveDialog", "completenessWindow"}) {
        QWidget& window = Child(name);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.move(mainWindow.geometry().topLeft() + QPoint(60, 80));
        QTest::qWait(20);
        // The geometry is read back after the wait rather than computed, since a window manager
        // may adjust the requested position.
        kept[name] = window.geometry();
    }
    // Closing comes before the second window is built, so that the places are kept by the time it
    // looks for them. Both windows share one simulator and its settings.
    mainWindow.close();
    ui::MainWindow second(sim);
    for (const auto& [name, place] : kept) {
        const QWidget* window = second.findChild<QWidget*>(QString::fromStdString(name));
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(window->geometry(), place) << name;
    }
}

} // namespace
