/*
 * Checks the window that shows the detector frame: its size and flags, how it follows the "Show
 * Frames" box and the size slider, what it paints and the label it shows over a spot. The tests
 * change the shared models of the simulator fixture and then look at the window, or send the
 * window events and look at the models. Nothing needs a main window, as the frame window is built
 * on the models alone.
 */
#include "ui/FrameWindow.h"

#include "support/SimulatorFixture.h"
#include "ui/QtPrinters.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

class FrameWindowTest : public testsupport::SimulatorFixture {
protected:
    // With no parent the window stands alone, and the fixture's models have to outlive it, which
    // they do as members of the base class.
    ui::FrameWindow frame{frameImage, sim.Rings(), sim.Picker(), nullptr};
};

TEST_F(FrameWindowTest, StartsAsAHiddenToolWindowOf600By600) {
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Frame Image"));
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(frame.size(), QSize(600, 600));
    EXPECT_EQ(frame.windowType(), Qt::Tool);
    // Above its main window only, so the message boxes and dialogs are never behind it.
    EXPECT_FALSE(frame.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FrameWindowTest, ShowFramesShowsItAndTheFrameSizeSetsItsClientArea) {
    frameImage.showFrames.SetChecked(true);
    EXPECT_TRUE(frame.isVisible());
    // One slider step is a hundred pixels of side: 4 gives 400 by 400, 6 gives 600 by 600.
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
    // The neighbouring pixel keeps the frame's background colour, so the spot at column 100 has
    // not spread to column 101.
    EXPECT_EQ(picture.pixelColor(101, 50), QColor(225, 44, 17));
}

} // namespace

namespace {

TEST_F(FrameWindowTest, HoveringASpotShowsItsReflectionBesideTheMouse) {
    for (toolkit::NumericEditModel* length : {&cellDialog.aField, &cellDialog.bField, &cellDialog.cField}) {
        length->SetValue(8);
        length->Leave();
    }
    cellDialog.resolutionField.SetValue(0.9);
    cellDialog.updateButton.Click();
    shutter.shutterSwitch.Click();
    // Guards back() below, which must not be called on an empty list.
    ASSERT_FALSE(detectorFrame.Spots().empty());
    const diffraction::FrameSpot spot = detectorFrame.Spots().back();
    auto* label = frame.findChild<QLabel*>(QStringLiteral("reflectionLabel"));
    ASSERT_NE(label, nullptr);
    // isHidden() asks about the label itself. isVisible() would be false throughout, since this
    // test never shows the frame window.
    EXPECT_TRUE(label->isHidden());

    // The spot's column and row serve directly as window coordinates, because the bitmap is
    // painted one to one from the top left corner.
    QMouseEvent move(QEvent::MouseMove, QPointF(spot.Col, spot.Row), QPointF(), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &move);
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(label->text().startsWith(
        QStringLiteral("%1 %2 %3\n").arg(spot.Hkl.H).arg(spot.Hkl.K).arg(spot.Hkl.L)))
        << label->text().toStdString();
    // The label may lie to the left of the spot when there is no room on the right. For a spot at
    // column 590 and a label 60 wide, its left edge must be beyond 530 and its right edge at most
    // 599.
    EXPECT_GT(label->x(), spot.Col - label->width()); // beside the mouse, inside the window
    EXPECT_LE(label->geometry().right(), frame.width() - 1);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&frame, &leave);
    EXPECT_TRUE(label->isHidden());
}

} // namespace
