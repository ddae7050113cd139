#pragma once

#include "platform/ControlModels.h"
#include "platform/ViewConnection.h"

#include <QObject>
#include <QTimer>

namespace platform {

// Runs a TimerModel on a Qt timer: it ticks while the model is enabled, at the
// model's interval. An interval of 0 ms or less ticks once per turn of the
// event loop. Ticks never queue up: one that falls due while a handler runs is
// taken once, when the handler ends.
class TimerBinding : public QObject {
public:
    explicit TimerBinding(TimerModel& model, QObject* parent = nullptr);

private:
    TimerModel& model_;
    QTimer timer_{this};
    ViewConnection link_;
};

} // namespace platform
