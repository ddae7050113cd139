/*
 * Paints a text model's current text in a bevelled panel and turns mouse events into signals. The
 * text is read from the model at each paint and not stored here, so a model change needs only a
 * repaint.
 */
#include "ui/ReadoutPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace ui {
namespace {
const QColor LightYellow(255, 255, 128);
}

ReadoutPanel::ReadoutPanel(toolkit::TextModel& model, QWidget* parent)
    : QWidget(parent), model_(model),
      link_(FollowModel(model, *this, [this] { ShowControlState(*this, model_); })) {
    resize(sizeHint());
}

void ReadoutPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QBrush fill(LightYellow);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
    // One pixel further in, so the sunken outer line stays visible; only this inner panel is
    // filled.
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1, &fill);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(model_.Text()));
}

void ReadoutPanel::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mousePressed(p.x(), p.y(), event->buttons());
}

void ReadoutPanel::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking is left off, so moves arrive only during a drag. They continue outside the
    // panel, so coordinates may be negative or exceed its size.
    const QPoint p = event->position().toPoint();
    emit mouseMoved(p.x(), p.y(), event->buttons());
}

} // namespace ui
