#pragma once

#include "toolkit/ControlModels.h"
#include "ui/ViewConnection.h"

#include <QWidget>

namespace ui {

// A two-state switch showing a toolkit::SwitchModel: a slot with a knob at the left when
// off and at the right when on, its caption in the free part of the slot.
// Pressing it (mouse or space bar) flips the state through the model.
class TwoStateSwitch : public QWidget {
public:
    TwoStateSwitch(toolkit::SwitchModel& model, const QString& caption, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    toolkit::SwitchModel& model_;
    QString caption_;
    ViewConnection link_;
};

} // namespace ui
