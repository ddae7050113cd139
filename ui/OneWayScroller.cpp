/*
 * Fixes the scroller's size across its axis from the content's minimum size, once at construction
 * and again on each resize, because the length along the axis decides whether the bar needs room.
 */
#include "ui/OneWayScroller.h"

#include <QScrollBar>

namespace ui {

OneWayScroller::OneWayScroller(Qt::Orientation direction, QWidget* content, QWidget* parent)
    : QScrollArea(parent), direction_(direction) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    const bool vertical = direction == Qt::Vertical;
    setHorizontalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // FitAcross dereferences widget(), so the content has to be installed before the first call.
    setWidget(content);
    FitAcross();
}

void OneWayScroller::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    FitAcross();
}

void OneWayScroller::FitAcross() {
    const QSize content = widget()->minimumSize();
    if (direction_ == Qt::Vertical) {
        // With content of 200 × 500 scrolled vertically, a height of 400 gives a width of 200 plus
        // the bar; from 500 up it is 200.
        const bool cut = height() < content.height();
        setFixedWidth(content.width() + (cut ? verticalScrollBar()->sizeHint().width() : 0));
    } else {
        const bool cut = width() < content.width();
        setFixedHeight(content.height() + (cut ? horizontalScrollBar()->sizeHint().height() : 0));
    }
}

} // namespace ui
