#pragma once

#include "platform/ControlModels.h"
#include "platform/ViewConnection.h"

#include <QWidget>

namespace platform {

// A two-state switch showing a SwitchModel: a slot with a knob at the left when
// off and at the right when on, its caption in the free part of the slot.
// Pressing it (mouse or space bar) flips the state through the model.
class TwoStateSwitch : public QWidget {
public:
    TwoStateSwitch(SwitchModel& model, const QString& caption, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SwitchModel& model_;
    QString caption_;
    ViewConnection link_;
};

} // namespace platform
