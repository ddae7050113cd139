#pragma once

#include "ui/CheckButton.h"

#include <QStyleOptionGroupBox>
#include <QWidget>

namespace ui {

// A group box captioned by a check box. The check box only does what its
// model's click handler does; unlike a checkable QGroupBox it never disables
// the box's other controls.
class CheckGroupBox : public QWidget {
public:
    CheckGroupBox(toolkit::CheckBoxModel& model, const QString& caption, QWidget* parent = nullptr);
    CheckBox& Caption() { return *caption_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStyleOptionGroupBox FrameOption() const;

    CheckBox* caption_;
};

} // namespace ui
