#pragma once

#include <QScrollArea>

namespace ui {

// Scrolls its content along one direction only. Across that direction it keeps the
// content's minimum extent, so the content is never squeezed, and makes room for the
// scroll bar only while the content does not fit and the bar is shown.
class OneWayScroller : public QScrollArea {
public:
    OneWayScroller(Qt::Orientation direction, QWidget* content, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitAcross();

    Qt::Orientation direction_;
};

} // namespace ui
