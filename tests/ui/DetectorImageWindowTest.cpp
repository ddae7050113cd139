// The "Detector Image" window drawn on a display: the frame on a log grey scale, its bar
// in counts on a scale held across a sweep, where the frame was taken, a notice once the
// instrument moved away from it, and the counts and h k l under the mouse.
#include "ui/DetectorImageWindow.h"
#include "controllers/DetectorImages.h"
#include "foundation/NumberFormat.h"
#include "support/SimulatorFixture.h"
#include "ui/DetectorImageView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

class DetectorImageWindowTest : public testsupport::SimulatorFixture {
protected:
    DetectorImageWindowTest() { GenerateLattice(8, 8, 8, 90, 90, 90, 0.9); }
    template <class Widget = QWidget> Widget& Child(const char* name) {
        auto* child = window.findChild<Widget*>(QString::fromLatin1(name));
        if (!child) throw std::runtime_error(std::string("no control ") + name);
        return *child;
    }
    std::string Caption() { return Child<QLabel>("detectorImageCaption").text().toStdString(); }
    std::string Notice() { return Child<QLabel>("detectorImageNotice").text().toStdString(); }
    int ShownScaleTop() { return Child<ui::DetectorImageView>("detectorImage").ScaleTop(); }
    int LargestCounts() const {
        return *std::max_element(images.LastFrame()->Counts.begin(), images.LastFrame()->Counts.end());
    }
    // A sweep of three one-degree ω frames from 2θ 20°, `omega` and φ 30°, recorded when
    // `folder` is given.
    void StartSweep(const QString& folder, double omega = 10) {
        sweep.twoThetaField.SetValue(20);
        sweep.omegaField.SetValue(omega);
        sweep.phiField.SetValue(30);
        sweep.frameCountField.SetValue(3);
        sweep.stepField.SetValue(1);
        if (!folder.isEmpty()) images.RecordNextSweep(folder.toStdString());
        sweep.goButton.Click();
    }
    void FinishSweep() {
        while (sweep.Sweeping())
            sweep.sweepTimer.Tick();
    }
    controllers::DetectorImages& images = sim.DetectorImages();
    ui::DetectorImageWindow window{images, nullptr};
};

TEST(DetectorImageView, GreyLevelsAreLogarithmicFromBlackToWhite) {
    EXPECT_EQ(ui::DetectorImageView::GreyLevel(0, 1000), 0);
    EXPECT_EQ(ui::DetectorImageView::GreyLevel(1000, 1000), 255);
    // 31 counts is halfway to 1023 on the scale of log(1 + counts).
    EXPECT_NEAR(ui::DetectorImageView::GreyLevel(31, 1023), 128, 1);
    EXPECT_EQ(ui::DetectorImageView::GreyLevel(5, 0), 0);
}

TEST_F(DetectorImageWindowTest, ShowsTheFrameItsBarAndWhatLiesUnderTheMouse) {
    images.window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Detector Image"));
    ASSERT_TRUE(images.LastFrame());
    EXPECT_TRUE(Caption().starts_with("Single frame: 2θ 0.00°, ω 0.00° to 1.00°, φ 0.00°\nDetector "))
        << Caption();
    EXPECT_EQ(Notice(), "");
    const imaging::DetectorImage& frame = *images.LastFrame();
    ASSERT_FALSE(frame.Spots.empty());

    auto* view = window.findChild<ui::DetectorImageView*>(QStringLiteral("detectorImage"));
    ASSERT_NE(view, nullptr);
    const QImage drawn = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The brightest spot is drawn brighter than the median background.
    const auto brightest =
        std::max_element(frame.Spots.begin(), frame.Spots.end(),
                         [](const auto& a, const auto& b) { return a.ExpectedCounts < b.ExpectedCounts; });
    const QPoint centre(static_cast<int>(brightest->Centre.fast), static_cast<int>(brightest->Centre.slow));
    std::vector<int> levels;
    for (int y = 0; y < frame.Height; y += 7)
        for (int x = 0; x < frame.Width; x += 7)
            levels.push_back(qGray(drawn.pixel(x, y)));
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    EXPECT_GT(qGray(drawn.pixel(centre)), levels[levels.size() / 2] + 60);
    // The bar runs from white at the top to black at the bottom.
    const int barX = frame.Width + ui::DetectorImageView::BarGap + ui::DetectorImageView::BarWidth / 2;
    EXPECT_GT(qGray(drawn.pixel(barX, 1)), 240);
    EXPECT_LT(qGray(drawn.pixel(barX, frame.Height - 2)), 15);
    // Under the largest count beside the bar's top, its unit.
    const int labelX = barX + ui::DetectorImageView::BarWidth;
    int lit = 0;
    for (int y = 16; y < 32; ++y)
        for (int x = labelX; x < labelX + 40; ++x)
            lit += qGray(drawn.pixel(x, y)) > 128;
    EXPECT_GT(lit, 20);

    QMouseEvent move(QEvent::MouseMove, QPointF(centre) + QPointF(0.5, 0.5),
                     view->mapToGlobal(QPointF(centre)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    const QString readout = window.findChild<QLabel*>(QStringLiteral("detectorImageReadout"))->text();
    EXPECT_TRUE(readout.contains(QStringLiteral("%1 counts").arg(frame.At(centre.x(), centre.y()))))
        << readout.toStdString();
    EXPECT_TRUE(readout.contains(
        QStringLiteral("h k l %1 %2 %3").arg(brightest->H).arg(brightest->K).arg(brightest->L)))
        << readout.toStdString();
}

TEST_F(DetectorImageWindowTest, ASweepsFramesShowWhereTheyWereTakenOnTheScaleOfTheirFirst) {
    images.window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QTemporaryDir folder;
    StartSweep(folder.path());
    const std::string setting = "\nDetector " +
                                foundation::FormatFixed(sim.Model().Detector().distanceMm, 1) + " mm, λ " +
                                foundation::FormatFixed(sim.Model().Source().wavelength, 4) + " Å";
    sweep.sweepTimer.Tick();
    EXPECT_EQ(Caption(), "Frame 1 of 3: 2θ 20.00°, ω 10.00° to 11.00°, φ 30.00°" + setting);
    const int firstScale = LargestCounts();
    EXPECT_EQ(ShownScaleTop(), firstScale);
    sweep.sweepTimer.Tick();
    sweep.sweepTimer.Tick();
    EXPECT_EQ(Caption(), "Frame 3 of 3: 2θ 20.00°, ω 12.00° to 13.00°, φ 30.00°" + setting);
    EXPECT_EQ(ShownScaleTop(), firstScale);
    FinishSweep(); // the circle comes to rest one step on: the last frame is still the latest
    EXPECT_EQ(Notice(), "");

    // A move away from the frame's pose, and back.
    const struct {
        const char* name;
        std::function<void(int)> move; // by steps of its slider
        std::string notice;
    } moves[] = {
        {"omega",
         [this](int by) {
             goniometer.Slider(Circle::Omega).SetPosition(goniometer.Slider(Circle::Omega).Position() + by);
         },
         "Last recorded frame — the circles have moved since"},
        {"distance",
         [this](int by) { detector.distanceSlider.SetPosition(detector.distanceSlider.Position() + by); },
         "Last recorded frame — the detector or the wavelength has changed since"}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        m.move(5);
        EXPECT_EQ(Notice(), m.notice);
        EXPECT_EQ(Caption(), "Frame 3 of 3: 2θ 20.00°, ω 12.00° to 13.00°, φ 30.00°" + setting);
        m.move(-5);
        EXPECT_EQ(Notice(), "");
    }

    // A sweep that writes no images leaves the frame behind; the next recorded one rescales.
    StartSweep(QString(), 40);
    FinishSweep();
    EXPECT_EQ(Notice(), "Last recorded frame — the circles have moved since");
    const QTemporaryDir again;
    StartSweep(again.path(), 100);
    sweep.sweepTimer.Tick();
    EXPECT_EQ(Notice(), "");
    ASSERT_NE(LargestCounts(), firstScale);
    EXPECT_EQ(ShownScaleTop(), LargestCounts());
}

} // namespace
