// The "Detector Image" window drawn on a display: the frame on a log grey scale, its bar,
// and the counts and h k l under the mouse.
#include "ui/DetectorImageWindow.h"
#include "controllers/DetectorImages.h"
#include "support/SimulatorFixture.h"
#include "ui/DetectorImageView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class DetectorImageWindowTest : public testsupport::SimulatorFixture {
protected:
    DetectorImageWindowTest() { GenerateLattice(8, 8, 8, 90, 90, 90, 0.9); }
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

} // namespace
