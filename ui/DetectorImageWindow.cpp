/*
 * Shows the frame held by the controller and follows two of its signals: a changed frame redraws
 * picture, caption and notice, while a lab update renews the notice alone. Opening the window
 * either draws the frame already there or asks for a simulated one. The mouse readout goes the
 * other way, from the view's hover handler to the controller and back into a label.
 */
#include "ui/DetectorImageWindow.h"

#include "controllers/DetectorImages.h"
#include "experiment/InstrumentLayout.h"
#include "ui/DetectorImageView.h"
#include "ui/FixedLayout.h"

#include <QLabel>

namespace ui {
namespace {
constexpr int Edge = experiment::detector::PixelsAlongEdge;
constexpr int Margin = 8;
constexpr int ViewWidth =
    Edge + DetectorImageView::BarGap + DetectorImageView::BarWidth + DetectorImageView::LabelWidth;
constexpr int CaptionHeight = 32, NoticeHeight = 16; // two lines, one line
// 8 + 32 + 16 + 4 puts the picture 60 pixels down, just below the notice.
constexpr int ViewTop = Margin + CaptionHeight + NoticeHeight + 4;
} // namespace

DetectorImageWindow::DetectorImageWindow(controllers::DetectorImages& images, QWidget* parent)
    : DialogWindow(
          images.window, [&images] { images.window.Hide(); }, QStringLiteral("Detector Image"),
          QSize(2 * Margin + ViewWidth, ViewTop + Edge + Margin + 24), parent),
      images_(images) {
    setObjectName(QStringLiteral("detectorImageWindow"));
    caption_ = Place(new QLabel(this), "detectorImageCaption", {Margin, Margin, ViewWidth, CaptionHeight});
    notice_ = Place(new QLabel(this), "detectorImageNotice",
                    {Margin, Margin + CaptionHeight, ViewWidth, NoticeHeight});
    QPalette palette = notice_->palette();
    palette.setColor(QPalette::WindowText, Qt::darkRed);
    notice_->setPalette(palette);
    view_ = Place(new DetectorImageView(this), "detectorImage", {Margin, ViewTop, ViewWidth, Edge});
    // Sits in the extra 24 pixels that the window's height leaves below the picture.
    readout_ = Place(new QLabel(this), "detectorImageReadout", {Margin, ViewTop + Edge + 4, Edge + 80, 18});
    view_->OnHover([this](int fast, int slow) {
        readout_->setText(QString::fromStdString(images_.Readout(fast, slow)));
    });
    changedId_ = images_.FrameChanged().Connect([this] { ShowLastFrame(); });
    updatedId_ = images_.LabUpdated().Connect([this] { ShowNotice(); });
}

DetectorImageWindow::~DetectorImageWindow() {
    // Both handlers capture this window, so they must be gone before it is.
    images_.FrameChanged().Disconnect(changedId_);
    images_.LabUpdated().Disconnect(updatedId_);
}

void DetectorImageWindow::ShowLastFrame() {
    // A signal may find no frame to show; the former picture and texts then stay.
    if (!images_.LastFrame()) return;
    view_->ShowImage(*images_.LastFrame(), images_.ColourScaleTop());
    caption_->setText(QString::fromStdString(images_.FrameCaption()));
    ShowNotice();
}

void DetectorImageWindow::ShowNotice() {
    notice_->setText(QString::fromStdString(images_.StaleNotice()));
}

void DetectorImageWindow::showEvent(QShowEvent* event) {
    // Without a frame nothing is drawn here: the simulated one reaches the view through the
    // FrameChanged handler.
    if (!images_.LastFrame())
        images_.SimulateAtPresentPose();
    else
        ShowLastFrame();
    DialogWindow::showEvent(event);
}

} // namespace ui
