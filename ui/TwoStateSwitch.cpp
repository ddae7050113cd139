/*
 * Draws a switch from its model's state and turns a left press or the space bar into a click on
 * that model. The widget keeps no on/off state of its own, so the knob moves when the model
 * reports a change and link_ schedules a repaint.
 */
#include "ui/TwoStateSwitch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace ui {
namespace {
const QColor OnColour(255, 64, 64); // the slot glows red while the switch is on
}

TwoStateSwitch::TwoStateSwitch(toolkit::SwitchModel& model, const QString& caption, QWidget* parent)
    : QWidget(parent), model_(model), caption_(caption),
      link_(FollowModel(model, *this, [this] { ShowControlState(*this, model_); })) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(caption);
}

QSize TwoStateSwitch::sizeHint() const {
    // With a font height of 16 the switch is 26 high and its knob 22 wide, which leaves the
    // caption its own width plus 10 pixels.
    return {fontMetrics().horizontalAdvance(caption_) + 36, fontMetrics().height() + 10};
}

void TwoStateSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    // A disabled switch that is on loses the red slot but keeps its knob at the right.
    const QBrush slotFill = model_.On() && isEnabled() ? QBrush(OnColour) : pal.brush(QPalette::Dark);
    qDrawShadePanel(&painter, rect(), pal, true, 2, &slotFill);

    const QRect inner = rect().adjusted(2, 2, -2, -2);
    const int knobWidth = inner.height();
    // QRect::right() is the last pixel inside, hence the + 1: in a 60 by 26 switch the knob covers
    // x 36 to 57.
    const QRect knob = model_.On()
                           ? QRect(inner.right() - knobWidth + 1, inner.top(), knobWidth, inner.height())
                           : QRect(inner.left(), inner.top(), knobWidth, inner.height());
    qDrawShadePanel(&painter, knob, pal, false, 2, &pal.brush(QPalette::Button));

    const QRect free = model_.On() ? inner.adjusted(0, 0, -knobWidth, 0) : inner.adjusted(knobWidth, 0, 0, 0);
    painter.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::BrightText));
    painter.drawText(free, Qt::AlignCenter, caption_);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = knob.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void TwoStateSwitch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) model_.Click();
}

void TwoStateSwitch::keyPressEvent(QKeyEvent* event) {
    // Holding the space bar flips the switch once, because auto-repeated presses go to the base
    // class.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        model_.Click();
    else
        QWidget::keyPressEvent(event);
}

} // namespace ui
