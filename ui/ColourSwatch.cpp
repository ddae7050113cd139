/*
 * Paints the model's colour over the whole widget and turns a left press and release inside it
 * into a model click.
 */
#include "ui/ColourSwatch.h"

#include "ui/ColourValue.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

ColourSwatch::ColourSwatch(toolkit::SwatchModel& model, QWidget* parent)
    : QWidget(parent), model_(model),
      link_(FollowModel(model, *this, [this] { ShowControlState(*this, model_); })) {
    resize(sizeHint());
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), ToQColor(model_.Colour()));
}

void ColourSwatch::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Reset before the model is called, so one press yields at most one click.
    pressed_ = false;
    if (click) model_.Click();
}

} // namespace ui
