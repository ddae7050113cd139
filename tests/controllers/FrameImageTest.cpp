/*
 * Checks the simulated detector frame together with the window and controls that show it. The
 * bitmap keeps one size while the slider sets how much of it counts as the frame. A pass normally
 * erases the frame in the current colour; with the shutter kept open only the clear button does.
 * The tests therefore draw a white spot and look whether it is still there to learn if an erase
 * took place.
 */
#include "support/ExperimentFixture.h"

namespace {

using FrameImageTest = testsupport::ExperimentFixture;

const foundation::Rgb White = foundation::colours::White;

// The order of the flags is fixed, so comparing with five equal values checks at once that the
// controls switch together.
std::vector<bool> FrameControlsEnabled(const controllers::FrameImage& f) {
    return {f.frameColourLabel.Enabled(), f.frameSizeLabel.Enabled(), f.frameColour.Enabled(),
            f.frameSizeSlider.Enabled(), f.clearFrameButton.Enabled()};
}

TEST_F(FrameImageTest, BitmapStartsFilledWithTheFrameColour) {
    const foundation::RgbImage& image = detectorFrame.Canvas().Image();
    EXPECT_EQ(image.Width(), 800);
    EXPECT_EQ(image.Height(), 800);
    EXPECT_EQ(image.At(0, 0), foundation::Rgb{0xE12C11});
    // The far corner lies outside even the largest frame the tests set, 600 pixels, so the fill
    // has to cover the whole bitmap.
    EXPECT_EQ(image.At(799, 799), foundation::Rgb{0xE12C11});
}

TEST_F(FrameImageTest, WindowClientAreaFollowsTheFrameSizeSlider) {
    EXPECT_EQ(frameImage.frameSizeSlider.Hint(), "Change the frame size");
    EXPECT_FALSE(frameImage.window.Visible());
    EXPECT_EQ(frameImage.window.ClientWidth(), 600);
    EXPECT_EQ(frameImage.window.ClientHeight(), 600);
    // A position stands for 100 pixels. Starting at 4 makes every step a real change from the
    // initial 600, and the last one returns to it.
    for (const int position : {4, 3, 5, 6}) {
        frameImage.frameSizeSlider.SetPosition(position);
        EXPECT_EQ(detectorFrame.Size(), position * 100);
        EXPECT_EQ(frameImage.window.ClientWidth(), position * 100);
        EXPECT_EQ(frameImage.window.ClientHeight(), position * 100);
    }
}

TEST_F(FrameImageTest, ShowFramesShowsTheWindowAndClosingItDisablesTheFrameControls) {
    EXPECT_EQ(FrameControlsEnabled(frameImage), std::vector<bool>(5, false));

    frameImage.showFrames.SetChecked(true);
    EXPECT_TRUE(frameImage.window.Visible());
    EXPECT_EQ(FrameControlsEnabled(frameImage), std::vector<bool>(5, true));

    // Closing the window has to untick the box as well, or box and window would disagree about
    // whether frames are shown.
    frameImage.OnWindowClosed();
    EXPECT_FALSE(frameImage.showFrames.Checked());
    EXPECT_FALSE(frameImage.window.Visible());
    EXPECT_EQ(FrameControlsEnabled(frameImage), std::vector<bool>(5, false));
}

TEST_F(FrameImageTest, ClearFrameButtonErasesAndShowsTheFrameOnlyWhileEnabled) {
    int copies = 0;
    // Adds one for an immediate refresh and nothing for a deferred one.
    frameImage.window.Refreshed().Connect([&](bool immediate) { copies += immediate; });
    detectorFrame.Canvas().DrawSpot(100, 100, 2);

    frameImage.clearFrameButton.Click();
    EXPECT_EQ(detectorFrame.Canvas().Image().At(100, 100), White) << "disabled while the frames are hidden";

    frameImage.showFrames.SetChecked(true);
    // Drawn afresh so that the result does not depend on whether showing the frames erased the
    // first spot; the count restarts for the same reason.
    detectorFrame.Canvas().DrawSpot(100, 100, 2);
    copies = 0;
    frameImage.clearFrameButton.Click();
    EXPECT_EQ(detectorFrame.Canvas().Image().At(100, 100), detectorFrame.Colour());
    EXPECT_EQ(copies, 1);
}

TEST_F(FrameImageTest, ChosenFrameColourReachesTheBitmapAtTheNextErase) {
    frameImage.showFrames.SetChecked(true);
    fakes.colours.answers.push_back(foundation::Rgb{0x00FF00});

    // Choosing a colour sets off a pass, and its erase is what brings the colour into the bitmap.
    frameImage.frameColour.Click();

    EXPECT_EQ(detectorFrame.Colour(), foundation::Rgb{0x00FF00});
    EXPECT_EQ(frameImage.frameColour.Colour(), foundation::Rgb{0x00FF00});
    EXPECT_EQ(detectorFrame.Canvas().Image().At(300, 300), foundation::Rgb{0x00FF00});
}

TEST_F(FrameImageTest, ChosenFrameColourWaitsForClearFrameWhileTheShutterIsKeptOpen) {
    frameImage.showFrames.SetChecked(true);
    shutter.keepShutterOpen.SetChecked(true);
    // A copy, not a reference, since it is compared with the same canvas after the click.
    const foundation::RgbImage before = detectorFrame.Canvas().Image();
    fakes.colours.answers.push_back(foundation::Rgb{0x00FF00});

    frameImage.frameColour.Click();
    EXPECT_EQ(detectorFrame.Canvas().Image(), before);

    frameImage.clearFrameButton.Click();
    EXPECT_EQ(detectorFrame.Canvas().Image().At(300, 300), foundation::Rgb{0x00FF00});
}

TEST_F(FrameImageTest, CancelledColourDialogChangesNothing) {
    frameImage.showFrames.SetChecked(true);
    detectorFrame.Canvas().DrawSpot(100, 100, 2);

    // No answer is queued, which the fake treats as a cancelled dialog.
    frameImage.frameColour.Click();

    EXPECT_EQ(detectorFrame.Colour(), diffraction::DetectorFrame::StartColour);
    EXPECT_EQ(frameImage.frameColour.Colour(), diffraction::DetectorFrame::StartColour);
    EXPECT_EQ(detectorFrame.Canvas().Image().At(100, 100), White) << "no pass ran";
}

TEST_F(FrameImageTest, SpotsOutsideASmallerFrameSurviveItsErases) {
    detectorFrame.Canvas().DrawSpot(550, 550, 2);

    frameImage.frameSizeSlider.SetPosition(4);
    EXPECT_EQ(detectorFrame.Canvas().Image().At(550, 550), White);

    // The spot at 550 lies inside a 600 pixel frame again, so an ordinary pass would erase it.
    // Keeping the shutter open first lets the frame grow without an erase and shows that the
    // pixels were kept.
    shutter.keepShutterOpen.SetChecked(true);
    frameImage.frameSizeSlider.SetPosition(6);
    EXPECT_EQ(detectorFrame.Canvas().Image().At(550, 550), White);
}

} // namespace
