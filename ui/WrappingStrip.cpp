#include "ui/WrappingStrip.h"

#include <algorithm>

namespace ui {

WrappingStrip::WrappingStrip(QWidget* parent) : QFrame(parent) {}

void WrappingStrip::AddGroup(QWidget& group) {
    groups_.push_back({&group, group.geometry()});
    // One row until the strip is given its width: wrapping at a width it never takes
    // would lay the window out once too low.
    setFixedHeight(RowPitch() + groups_.front().design.top());
}

int WrappingStrip::RowPitch() const {
    int pitch = 0;
    for (const Group& group : groups_)
        pitch = std::max(pitch, group.design.bottom() + 1);
    return pitch;
}

void WrappingStrip::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Arrange();
}

void WrappingStrip::Arrange() {
    if (groups_.empty()) return;
    // The first group's left and top are the margins.
    const int margin = groups_.front().design.left();
    const int rowPitch = RowPitch();
    int widest = 0;
    for (const Group& group : groups_)
        widest = std::max(widest, group.design.width());
    int row = 0;
    int rowStart = groups_.front().design.left(); // design x of the row's first group
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const QRect& design = groups_[i].design;
        int x = design.left() - rowStart + margin;
        if (i > 0 && x + design.width() + margin > width()) {
            ++row;
            rowStart = design.left();
            x = margin;
        }
        groups_[i].widget->move(x, design.top() + row * rowPitch);
    }
    setMinimumWidth(widest + 2 * margin);
    setFixedHeight((row + 1) * rowPitch + groups_.front().design.top());
}

} // namespace ui
