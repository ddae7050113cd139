/*
 * Checks the frame window against the models that drive it: a check box shows it, a track bar sets
 * its size, and its own close box has to act back on the controls. Spots drawn into the state's
 * bitmap are read back from a grab of the window.
 */
#include "core/FrameForm.h"

#include "platform/QtPrinters.h"
#include "support/SimulatorFixture.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

class FrameFormTest : public testsupport::SimulatorFixture {
protected:
    core::TForm2 frame{state, controls.Form2, sim.Frame, nullptr};
};

TEST_F(FrameFormTest, StartsAsAHiddenToolWindowOf600By600) {
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Frame Image"));
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(frame.size(), QSize(600, 600));
    EXPECT_EQ(frame.windowType(), Qt::Tool);
    EXPECT_TRUE(frame.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FrameFormTest, ShowFramesShowsItAndTheFrameSizeSetsItsClientArea) {
    controls.cb_ShowFrames.SetChecked(true);
    EXPECT_TRUE(frame.isVisible());
    // One step of the bar is 100 pixels, so position 4 gives 400 and 6 gives 600.
    controls.TB_FrameSize.SetPosition(4);
    EXPECT_EQ(frame.size(), QSize(400, 400));
    controls.TB_FrameSize.SetPosition(6);
    EXPECT_EQ(frame.size(), QSize(600, 600));
}

TEST_F(FrameFormTest, ItsCloseBoxUnchecksShowFramesAndDisablesTheFrameControls) {
    controls.cb_ShowFrames.SetChecked(true);
    frame.close();
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(controls.cb_ShowFrames.Checked());
    EXPECT_FALSE(controls.ClearFrameButton.Enabled());
    EXPECT_FALSE(controls.Panel1.Enabled());
    EXPECT_FALSE(controls.TB_FrameSize.Enabled());
    controls.cb_ShowFrames.SetChecked(true); // it can be shown again
    EXPECT_TRUE(frame.isVisible());
}

TEST_F(FrameFormTest, PaintsTheUsedSquareOfTheFrameBitmap) {
    controls.cb_ShowFrames.SetChecked(true);
    controls.TB_FrameSize.SetPosition(3);
    state.FrameBitmap.DrawSpot(100, 50, 0);
    state.FrameBitmap.DrawSpot(350, 50, 0); // outside the used 300-pixel square
    // The bitmap is cropped, not scaled: the first spot keeps its coordinates, and x = 350 falls
    // beyond the 300 columns. A grab is in device pixels, so the size check needs a device pixel
    // ratio of 1.
    const QImage picture = frame.grab().toImage();
    EXPECT_EQ(picture.size(), QSize(300, 300));
    EXPECT_EQ(picture.pixelColor(100, 50), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(101, 50), QColor(225, 44, 17));
}

} // namespace
