#include "platform/CheckGroupBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace platform {
namespace {
constexpr int CaptionIndent = 8; // pixels from the box's left edge
}

CheckGroupBox::CheckGroupBox(CheckBoxModel& model, const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(new CheckBox(model, caption, this)) {
    // The caption hides the frame line behind it, as a group box title does.
    caption_->setAutoFillBackground(true);
    caption_->adjustSize();
    caption_->move(CaptionIndent, 0);
}

void CheckGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, caption_->height() / 2, 0, 0);
    frame.lineWidth = 1;
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
}

} // namespace platform
