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
} // namespace

DetectorImageWindow::DetectorImageWindow(controllers::DetectorImages& images, QWidget* parent)
    : DialogWindow(
          images.window, [&images] { images.window.Hide(); }, QStringLiteral("Detector Image"),
          QSize(2 * Margin + Edge + DetectorImageView::BarGap + DetectorImageView::BarWidth +
                    DetectorImageView::LabelWidth,
                Edge + 2 * Margin + 24),
          parent),
      images_(images) {
    setObjectName(QStringLiteral("detectorImageWindow"));
    view_ =
        Place(new DetectorImageView(this), "detectorImage",
              {Margin, Margin,
               Edge + DetectorImageView::BarGap + DetectorImageView::BarWidth + DetectorImageView::LabelWidth,
               Edge});
    readout_ = Place(new QLabel(this), "detectorImageReadout", {Margin, Margin + Edge + 4, Edge + 80, 18});
    view_->OnHover([this](int fast, int slow) {
        readout_->setText(QString::fromStdString(images_.Readout(fast, slow)));
    });
    changedId_ = images_.FrameChanged().Connect([this] {
        if (images_.LastFrame()) view_->ShowImage(*images_.LastFrame());
    });
}

DetectorImageWindow::~DetectorImageWindow() {
    images_.FrameChanged().Disconnect(changedId_);
}

void DetectorImageWindow::showEvent(QShowEvent* event) {
    if (!images_.LastFrame())
        images_.SimulateAtPresentPose();
    else
        view_->ShowImage(*images_.LastFrame());
    DialogWindow::showEvent(event);
}

} // namespace ui
