/*
 * Draws an up and a down button in one widget and reports clicks as signals, holding no value of
 * its own. A press records its half in pressed_, which painting shows as sunken; the release
 * compares its own half with that one and emits only if they match. HalfRect defines the split for
 * both painting and hit testing, so what is drawn is what reacts.
 */
#include "ui/SpinButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <qdrawutil.h>

#include <algorithm>

namespace ui {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    resize(sizeHint());
}

QRect SpinButton::HalfRect(Half half) const {
    const int upper = height() / 2;
    // The lower half takes the odd pixel, so no row is left uncovered: a height of 21 splits into
    // 10 and 11.
    return half == Half::Up ? QRect(0, 0, width(), upper) : QRect(0, upper, width(), height() - upper);
}

SpinButton::Half SpinButton::HalfAt(const QPoint& point) const {
    // During a press Qt keeps sending events from outside the widget, and without this check such
    // a point would count as Down.
    if (!rect().contains(point)) return Half::None;
    return HalfRect(Half::Up).contains(point) ? Half::Up : Half::Down;
}

void SpinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor arrow = isEnabled() ? Qt::black : palette().color(QPalette::Disabled, QPalette::WindowText);
    for (const Half half : {Half::Up, Half::Down}) {
        const QRect r = HalfRect(half);
        qDrawWinButton(&painter, r, palette(), pressed_ == half, &palette().brush(QPalette::Button));
        // A triangle 9 × 6 pixels, smaller when the half is smaller; an odd width
        // gives it a one-pixel tip.
        const int w = std::min(9, r.width() - 4) | 1;
        const int h = std::min((w + 1) / 2 + 1, r.height() - 4);
        const int left = r.center().x() - w / 2;
        const int top = r.top() + (r.height() - h) / 2;
        const QPolygon triangle =
            half == Half::Up
                ? QPolygon({QPoint(left, top + h - 1), QPoint(left + w - 1, top + h - 1),
                            QPoint(left + w / 2, top)})
                : QPolygon({QPoint(left, top), QPoint(left + w - 1, top), QPoint(left + w / 2, top + h - 1)});
        painter.setPen(arrow);
        painter.setBrush(arrow);
        painter.drawPolygon(triangle);
    }
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = HalfAt(event->position().toPoint());
    update();
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Half released = HalfAt(event->position().toPoint());
    // Copied before the reset, so the button is already up again when the slots run.
    const Half pressed = pressed_;
    pressed_ = Half::None;
    update();
    // Sliding off the half before letting go cancels the click. If both are None they match, but
    // neither signal below is emitted.
    if (released != pressed) return;
    if (pressed == Half::Up) emit upClicked();
    if (pressed == Half::Down) emit downClicked();
}

} // namespace ui
