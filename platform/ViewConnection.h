#pragma once

#include "platform/ControlModels.h"

#include <functional>

class QWidget;

namespace platform {

// Keeps a view following a model: `show(immediate)` runs once at once and then
// on every change the model reports; `focus` runs when the model asks for the
// keyboard focus. Both listeners are removed again when the connection ends, so
// a model that outlives its widget never calls into a destroyed one.
class ViewConnection {
public:
    ViewConnection(ViewLink& link, std::function<void(bool immediate)> show,
                   std::function<void()> focus = {});
    ~ViewConnection();
    ViewConnection(const ViewConnection&) = delete;
    ViewConnection& operator=(const ViewConnection&) = delete;

private:
    ViewLink& link_;
};

// The usual connection of a widget: `show` copies the model into the widget,
// which is then repainted (at once when the model asks for it), and the widget
// takes the focus when the model asks.
ViewConnection FollowModel(ViewLink& link, QWidget& widget, std::function<void()> show);

// Shows a control's enabled state and its hint (as the tooltip).
void ShowControlState(QWidget& widget, const ControlModel& model);

} // namespace platform
