/*
 * Checks the simulated detector frame: its bitmap, the window that shows it and the controls that
 * clear, resize or recolour it. The tests use white spots as markers, since an erase paints over
 * them with the frame colour and a surviving spot means that no erase reached it. Changing the
 * colour or size runs a pass, which erases the frame first unless cb_ShutterOpen is ticked. The
 * bitmap keeps one fixed size; the frame size only decides how much of it is in use.
 */
#include "tests/core/ExperimentFixture.h"

namespace {

using FrameImageTest = testsupport::ExperimentFixture;

const QRgb White = qRgb(255, 255, 255);

// Collects the five states in one vector, so that a single comparison covers them all.
std::vector<bool> FrameControlsEnabled(const core::MainControls& c) {
    return {c.Label9.Enabled(), c.Label10.Enabled(), c.Panel1.Enabled(), c.TB_FrameSize.Enabled(),
            c.ClearFrameButton.Enabled()};
}

TEST_F(FrameImageTest, BitmapStartsFilledWithTheFrameColour) {
    const QImage& image = state.FrameBitmap.Image();
    EXPECT_EQ(image.size(), QSize(800, 800));
    EXPECT_EQ(image.pixel(0, 0), core::PixelFromValue(0x112CE1));
    // Colour values keep red in the low byte: 0x112CE1 is blue 0x11 = 17, green 0x2C = 44 and red
    // 0xE1 = 225.
    EXPECT_EQ(image.pixel(799, 799), qRgb(225, 44, 17));
}

TEST_F(FrameImageTest, WindowClientAreaFollowsTheFrameSizeSlider) {
    EXPECT_FALSE(controls.Form2.Visible());
    EXPECT_EQ(controls.Form2.ClientWidth(), 600);
    EXPECT_EQ(controls.Form2.ClientHeight(), 600);
    // 6 comes last because the window already starts at 600; after 5 it is a real change.
    for (const int position : {4, 3, 5, 6}) {
        controls.TB_FrameSize.SetPosition(position);
        EXPECT_EQ(state.FrameSize, position * 100);
        EXPECT_EQ(controls.Form2.ClientWidth(), position * 100);
        EXPECT_EQ(controls.Form2.ClientHeight(), position * 100);
    }
}

TEST_F(FrameImageTest, ShowFramesShowsTheWindowAndClosingItDisablesTheFrameControls) {
    EXPECT_EQ(FrameControlsEnabled(controls), std::vector<bool>(5, false));

    controls.cb_ShowFrames.SetChecked(true);
    EXPECT_TRUE(controls.Form2.Visible());
    EXPECT_EQ(FrameControlsEnabled(controls), std::vector<bool>(5, true));

    // Closing the window must also untick the box, or box and window would disagree.
    frame.FormClose();
    EXPECT_FALSE(controls.cb_ShowFrames.Checked());
    EXPECT_FALSE(controls.Form2.Visible());
    EXPECT_EQ(FrameControlsEnabled(controls), std::vector<bool>(5, false));
}

TEST_F(FrameImageTest, ClearFrameButtonErasesAndShowsTheFrameOnlyWhileEnabled) {
    int copies = 0;
    controls.Form2.SetViewListener([&](bool immediate) { copies += immediate; });
    state.FrameBitmap.DrawSpot(100, 100, 2);

    controls.ClearFrameButton.Click();
    EXPECT_EQ(state.FrameBitmap.Image().pixel(100, 100), White) << "disabled while the frames are hidden";

    controls.cb_ShowFrames.SetChecked(true);
    state.FrameBitmap.DrawSpot(100, 100, 2);
    // Showing the window may already have notified the listener, so counting restarts just before
    // the click.
    copies = 0;
    controls.ClearFrameButton.Click();
    EXPECT_EQ(state.FrameBitmap.Image().pixel(100, 100), core::PixelFromValue(state.FrameColor));
    EXPECT_EQ(copies, 1);
}

TEST_F(FrameImageTest, ChosenFrameColourReachesTheBitmapAtTheNextErase) {
    controls.cb_ShowFrames.SetChecked(true);
    fakes.colours.answers.push_back(0x00FF00u);

    // The shutter is not kept open here, so the pass that follows the choice erases at once and
    // the new colour shows without ClearFrameButton.
    controls.Panel1.Click();

    EXPECT_EQ(state.FrameColor, 0x00FF00u);
    EXPECT_EQ(controls.Panel1.Colour(), 0x00FF00u);
    EXPECT_EQ(state.FrameBitmap.Image().pixel(300, 300), qRgb(0, 255, 0));
}

TEST_F(FrameImageTest, ChosenFrameColourWaitsForClearFrameWhileTheShutterIsKeptOpen) {
    controls.cb_ShowFrames.SetChecked(true);
    controls.cb_ShutterOpen.SetChecked(true);
    // QImage shares its pixels only until one copy is written to, so this keeps the old picture
    // whatever happens to the bitmap later.
    const QImage before = state.FrameBitmap.Image();
    fakes.colours.answers.push_back(0x00FF00u);

    controls.Panel1.Click();
    EXPECT_EQ(state.FrameBitmap.Image(), before);

    controls.ClearFrameButton.Click();
    EXPECT_EQ(state.FrameBitmap.Image().pixel(300, 300), qRgb(0, 255, 0));
}

TEST_F(FrameImageTest, CancelledColourDialogChangesNothing) {
    controls.cb_ShowFrames.SetChecked(true);
    state.FrameBitmap.DrawSpot(100, 100, 2);

    // No answer is queued, so the dialog counts as cancelled.
    controls.Panel1.Click();

    EXPECT_EQ(state.FrameColor, 0x112CE1u);
    EXPECT_EQ(controls.Panel1.Colour(), 0x112CE1u);
    EXPECT_EQ(state.FrameBitmap.Image().pixel(100, 100), White) << "no pass ran";
}

// The spot at 550 lies inside a 600 frame but outside a 400 one, so the erase at size 4 covers
// only 0 to 399 and misses it.
TEST_F(FrameImageTest, SpotsOutsideASmallerFrameSurviveItsErases) {
    state.FrameBitmap.DrawSpot(550, 550, 2);

    controls.TB_FrameSize.SetPosition(4);
    EXPECT_EQ(state.FrameBitmap.Image().pixel(550, 550), White);

    // Needed before growing back: with the shutter kept open the pass does not erase, whereas an
    // erase at 600 would reach the spot.
    controls.cb_ShutterOpen.SetChecked(true);
    controls.TB_FrameSize.SetPosition(6);
    EXPECT_EQ(state.FrameBitmap.Image().pixel(550, 550), White);
}

} // namespace
