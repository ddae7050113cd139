#pragma once

#include "toolkit/ControlModels.h"
#include "ui/ViewConnection.h"

#include <QObject>
#include <QTimer>

namespace ui {

// Runs a toolkit::TimerModel on a Qt timer: it ticks while the model is enabled, at the
// model's interval. An interval of 0 ms or less ticks once per turn of the
// event loop. Ticks never queue up: one that falls due while a handler runs is
// taken once, when the handler ends.
class TimerBinding : public QObject {
public:
    explicit TimerBinding(toolkit::TimerModel& model, QObject* parent = nullptr);

private:
    toolkit::TimerModel& model_;
    QTimer timer_{this};
    ViewConnection link_;
};

} // namespace ui
