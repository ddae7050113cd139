#include "ui/FrameWindow.h"

#include "support/SimulatorFixture.h"
#include "ui/QtPrinters.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

class FrameWindowTest : public testsupport::SimulatorFixture {
protected:
    ui::FrameWindow frame{frameImage, sim.Rings(), sim.Picker(), nullptr};
};

TEST_F(FrameWindowTest, StartsAsAHiddenToolWindowOf600By600) {
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Frame Image"));
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(frame.size(), QSize(600, 600));
    EXPECT_EQ(frame.windowType(), Qt::Tool);
    EXPECT_TRUE(frame.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FrameWindowTest, ShowFramesShowsItAndTheFrameSizeSetsItsClientArea) {
    frameImage.showFrames.SetChecked(true);
    EXPECT_TRUE(frame.isVisible());
    frameImage.frameSizeSlider.SetPosition(4);
    EXPECT_EQ(frame.size(), QSize(400, 400));
    frameImage.frameSizeSlider.SetPosition(6);
    EXPECT_EQ(frame.size(), QSize(600, 600));
}

TEST_F(FrameWindowTest, ItsCloseBoxUnchecksShowFramesAndDisablesTheFrameControls) {
    frameImage.showFrames.SetChecked(true);
    frame.close();
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(frameImage.showFrames.Checked());
    EXPECT_FALSE(frameImage.clearFrameButton.Enabled());
    EXPECT_FALSE(frameImage.frameColour.Enabled());
    EXPECT_FALSE(frameImage.frameSizeSlider.Enabled());
    frameImage.showFrames.SetChecked(true); // it can be shown again
    EXPECT_TRUE(frame.isVisible());
}

TEST_F(FrameWindowTest, PaintsTheUsedSquareOfTheFrameBitmap) {
    frameImage.showFrames.SetChecked(true);
    frameImage.frameSizeSlider.SetPosition(3);
    detectorFrame.Canvas().DrawSpot(100, 50, 0);
    detectorFrame.Canvas().DrawSpot(350, 50, 0); // outside the used 300-pixel square
    const QImage picture = frame.grab().toImage();
    EXPECT_EQ(picture.size(), QSize(300, 300));
    EXPECT_EQ(picture.pixelColor(100, 50), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(101, 50), QColor(225, 44, 17));
}

} // namespace
