#pragma once

#include "toolkit/ControlModels.h"

#include <functional>
#include <optional>

class QWidget;

namespace ui {

// Keeps a view following a model: `show(immediate)` runs once at once and then
// on every change the model reports; `focus` runs when the model asks for the
// keyboard focus. Both listeners are removed again when the connection ends, so
// a model that outlives its widget never calls into a destroyed one.
class ViewConnection {
public:
    ViewConnection(toolkit::ViewLink& link, std::function<void(bool immediate)> show,
                   std::function<void()> focus = {});
    ~ViewConnection();
    ViewConnection(const ViewConnection&) = delete;
    ViewConnection& operator=(const ViewConnection&) = delete;

private:
    toolkit::ViewLink& link_;
    int refreshId_;
    std::optional<int> focusId_;
};

// The usual connection of a widget: `show` copies the model into the widget,
// which is then repainted (at once when the model asks for it), and the widget
// takes the focus when the model asks.
ViewConnection FollowModel(toolkit::ViewLink& link, QWidget& widget, std::function<void()> show);

// Shows a control's enabled state and its hint (as the tooltip).
void ShowControlState(QWidget& widget, const toolkit::ControlModel& model);

} // namespace ui
