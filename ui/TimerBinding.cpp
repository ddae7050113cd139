#include "ui/TimerBinding.h"

#include <algorithm>

namespace ui {

TimerBinding::TimerBinding(toolkit::TimerModel& model, QObject* parent)
    : QObject(parent), model_(model), link_(model, [this](bool) {
          if (!model_.Enabled()) {
              timer_.stop();
              return;
          }
          // start() also restarts a running timer, so a new interval counts from now.
          timer_.start(std::max(model_.Interval(), 0));
      }) {
    connect(&timer_, &QTimer::timeout, this, [this] { model_.Tick(); });
}

} // namespace ui
