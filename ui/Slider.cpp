/*
 * Draws a slider from its model and turns keys and mouse actions into model calls; the position
 * itself is never stored here. ThumbCentre maps positions to pixels for painting and hit testing,
 * and PositionAt is its inverse for dragging. A drag lives in dragging_ and dragOffset_ from a
 * press on the thumb to the release of the left button.
 */
#include "ui/Slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace ui {

// The focus colour is taken from the palette once; later palette changes do not reach it.
Slider::Slider(toolkit::SliderModel& model, QWidget* parent)
    : QWidget(parent), model_(model), focusColour_(palette().color(QPalette::Highlight)),
      link_(FollowModel(model, *this, [this] { ShowControlState(*this, model_); })) {
    setFocusPolicy(Qt::StrongFocus);
}

void Slider::SetTickMarks(bool shown) {
    ticks_ = shown;
    update();
}

void Slider::SetFocusColour(const QColor& colour) {
    focusColour_ = colour;
    update();
}

void Slider::SetTrackThickness(int pixels) {
    trackThickness_ = pixels;
    update();
}

QSize Slider::sizeHint() const {
    return {100, ticks_ ? 18 + TickLength + 2 : 18};
}

int Slider::SlotHeight() const {
    // The inverse of sizeHint: with ticks, a height of 24 leaves 24 − 4 − 2 = 18. At least one
    // pixel remains however low the widget is.
    return ticks_ ? std::max(height() - TickLength - 2, 1) : height();
}

int Slider::ThumbCentre(int position) const {
    const int left = ThumbWidth / 2;
    // The thumb stays wholly inside the widget, so its centre travels the width less one thumb. At
    // width 111 with positions 0 to 10 the span is 100, and position 3 lies at 5 + 30 = 35.
    const int span = std::max(width() - ThumbWidth, 0);
    const int range = model_.Max() - model_.Min();
    // An empty range would divide by zero; the thumb then rests at the left end.
    if (range <= 0) return left;
    return left + static_cast<int>(std::lrint(static_cast<double>(position - model_.Min()) * span / range));
}

int Slider::PositionAt(int x) const {
    // At least 1, because it is the divisor below.
    const int span = std::max(width() - ThumbWidth, 1);
    const int range = model_.Max() - model_.Min();
    // Undoes ThumbCentre with rounding: in the same 111-pixel slider, x = 39 gives 3.4 and so 3, x
    // = 41 gives 3.6 and so 4.
    const long offset = std::lrint(static_cast<double>(x - ThumbWidth / 2) * range / span);
    // A drag may run past either end, so the result is clamped to the model's range.
    return static_cast<int>(std::clamp<long>(model_.Min() + offset, model_.Min(), model_.Max()));
}

void Slider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A disabled slider is drawn faded, so it cannot be taken for a live one.
    if (!isEnabled()) painter.setOpacity(0.4);
    const QPalette& pal = palette();
    const int slot = SlotHeight();

    const QRect track(ThumbWidth / 2 - 1, (slot - trackThickness_) / 2, width() - ThumbWidth + 2,
                      trackThickness_);
    const QBrush trackFill = pal.brush(isEnabled() ? QPalette::Base : QPalette::Window);
    qDrawShadePanel(&painter, track, pal, true, 1, &trackFill);

    if (ticks_) {
        painter.setPen(pal.color(QPalette::WindowText));
        for (int p = model_.Min(); p <= model_.Max(); ++p) {
            // Ticks use the thumb's own mapping, so the thumb's centre meets the tick of its
            // position exactly.
            const int x = ThumbCentre(p);
            painter.drawLine(x, slot + 1, x, slot + TickLength);
        }
    }

    // Drawn last, to lie over the track.
    const QRect thumb(ThumbCentre(model_.Position()) - ThumbWidth / 2, 0, ThumbWidth, slot);
    const QBrush thumbFill = hasFocus() && isEnabled() ? QBrush(focusColour_) : pal.brush(QPalette::Button);
    qDrawShadePanel(&painter, thumb, pal, false, 1, &thumbFill);
}

void Slider::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        model_.StepBy(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        model_.StepBy(1);
        break;
    case Qt::Key_PageUp:
        model_.StepBy(-model_.PageStep());
        break;
    case Qt::Key_PageDown:
        model_.StepBy(model_.PageStep());
        break;
    case Qt::Key_Home:
        model_.SetPosition(model_.Min());
        break;
    case Qt::Key_End:
        model_.SetPosition(model_.Max());
        break;
    default:
        // The base class ignores the key, which lets it travel on to the parent, such as Escape to
        // a dialog.
        QWidget::keyPressEvent(event);
    }
}

void Slider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int x = static_cast<int>(event->position().x());
    const int centre = ThumbCentre(model_.Position());
    if (std::abs(x - centre) <= ThumbWidth / 2) {
        dragging_ = true;
        // Remembering where the thumb was grabbed keeps it from jumping to the mouse. Grabbed at
        // 38 with its centre at 35, the offset is 3, and a move to 58 looks up x = 55.
        dragOffset_ = x - centre;
    } else {
        // A press beside the thumb starts no drag, so the moves that follow it are ignored.
        model_.StepBy(x < centre ? -1 : 1);
    }
}

void Slider::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    // A drag step that does not change the position is no change: the handler
    // runs once per new position, not once per pixel.
    const int position = PositionAt(static_cast<int>(event->position().x()) - dragOffset_);
    if (position != model_.Position()) model_.SetPosition(position);
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

} // namespace ui
