/*
 * Draws the frame bitmap and its rings in a window whose size and visibility come from the frame's
 * model. Model changes arrive through one connection and ring changes through another, which
 * merely schedules a repaint. Mouse moves, left clicks and the mouse leaving are passed to the
 * reflection picker in client coordinates. Closing is handed to the controller too, so the model
 * stays the one place that decides whether the window shows.
 */
#include "ui/FrameWindow.h"

#include "controllers/FrameImage.h"
#include "controllers/FrameRings.h"
#include "controllers/ReflectionPicker.h"
#include "toolkit/QtImage.h"
#include "ui/CentreOnScreen.h"
#include "ui/ColourValue.h"
#include "ui/ReflectionLabel.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {
namespace {
// The title bar's height until the window manager has framed the window (pixels).
constexpr int TitleBarAllowance = 32;
} // namespace

FrameWindow::FrameWindow(controllers::FrameImage& frame, controllers::FrameRings& rings,
                         controllers::ReflectionPicker& picker, QWidget* parent)
    : QWidget(parent, Qt::Tool), frame_(frame), rings_(rings), picker_(picker),
      link_(frame.window,
            [this](bool immediate) {
                const controllers::FrameWindowModel& model = frame_.window;
                // A screen with less room than the model's size cuts the window, and the picture
                // is then clipped, not scaled.
                setFixedSize(QSize(model.ClientWidth(), model.ClientHeight()).boundedTo(ClientRoom().size()));
                if (model.Visible() != isVisible()) setVisible(model.Visible());
                // repaint draws before it returns, whereas update would wait for the event loop.
                if (immediate) repaint();
            }),
      ringsLink_(rings, [this](bool) { update(); }) {
    setObjectName(QStringLiteral("frameWindow"));
    setWindowTitle(QStringLiteral("Frame Image"));
    setMouseTracking(true);
    new ReflectionLabel(picker_.frameReadout, *this, *this);
    // Qt no longer clears the background, so paintEvent has to cover the whole window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    CentreOnScreen(*this);
    move(ClampOnto(geometry(), ClientRoom()).topLeft());
}

QRect FrameWindow::ClientRoom() const {
    QRect room = AvailableAreaFor(geometry());
    // Zero until the window has a frame, when the allowance stands in: an area from 0 to 1080 then
    // leaves client room from 32 down.
    const int title = geometry().top() - frameGeometry().top();
    room.setTop(room.top() + (title > 0 ? title : TitleBarAllowance));
    return room;
}

void FrameWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const diffraction::DetectorFrame& frame = frame_.Frame();
    const QRect used(0, 0, frame.Size(), frame.Size());
    // Where no bitmap lies the window shows the frame's first colour.
    if (!used.contains(rect())) painter.fillRect(rect(), ToQColor(diffraction::DetectorFrame::StartColour));
    painter.drawImage(used.topLeft(), toolkit::SharedQtImage(frame.Canvas().Image()), used);
    if (rings_.showRings.Checked()) rings_.Paint(painter);
}

void FrameWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    picker_.HoverFrame(p.x(), p.y());
}

void FrameWindow::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) picker_.ClickFrame(p.x(), p.y());
}

void FrameWindow::leaveEvent(QEvent*) {
    picker_.frameReadout.Leave();
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // Keeps Qt from hiding the window behind the model's back.
    event->ignore();
    frame_.OnWindowClosed();
}

} // namespace ui
