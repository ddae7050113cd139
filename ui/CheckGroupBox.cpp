#include "ui/CheckGroupBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace ui {

CheckGroupBox::CheckGroupBox(toolkit::CheckBoxModel& model, const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(new CheckBox(model, caption, this)) {}

QStyleOptionGroupBox CheckGroupBox::FrameOption() const {
    // Laid out as a checkable group box of the style, so the frame matches the
    // program's other group boxes and the caption sits where a title would.
    QStyleOptionGroupBox option;
    option.initFrom(this);
    option.text = caption_->text();
    option.textAlignment = Qt::AlignLeft;
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel;
    return option;
}

void CheckGroupBox::resizeEvent(QResizeEvent*) {
    const QStyleOptionGroupBox option = FrameOption();
    const QRect check =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, this);
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    caption_->setGeometry(QRect(check.topLeft(), label.bottomRight()).united(check));
}

void CheckGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionGroupBox option = FrameOption();
    option.subControls = QStyle::SC_GroupBoxFrame;
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

} // namespace ui
