#include "ui/FrameWindow.h"

#include "controllers/FrameImage.h"
#include "ui/CentreOnScreen.h"
#include "ui/ColourValue.h"

#include <QCloseEvent>
#include <QPainter>

namespace ui {

FrameWindow::FrameWindow(controllers::FrameImage& frame, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), frame_(frame),
      link_(frame.window, [this](bool immediate) {
          const controllers::FrameWindowModel& model = frame_.window;
          setFixedSize(model.ClientWidth(), model.ClientHeight());
          if (model.Visible() != isVisible()) setVisible(model.Visible());
          if (immediate) repaint();
      }) {
    setWindowTitle(QStringLiteral("Frame Image"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    CentreOnScreen(*this);
}

void FrameWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const engine::DetectorFrame& frame = frame_.Frame();
    const QRect used(0, 0, frame.Size(), frame.Size());
    // Where no bitmap lies the window shows the frame's first colour.
    if (!used.contains(rect())) painter.fillRect(rect(), ToQColor(engine::DetectorFrame::StartColour));
    painter.drawImage(used.topLeft(), frame.Canvas().Image(), used);
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    frame_.OnWindowClosed();
}

} // namespace ui
