/*
 * Links views to toolkit models by running a view's copy function once and then registering it as
 * a listener. The connection keeps the listener ids so that its destructor can remove them.
 */
#include "ui/ViewConnection.h"

#include <QString>
#include <QWidget>

namespace ui {

ViewConnection::ViewConnection(toolkit::ViewLink& link, std::function<void(bool)> show,
                               std::function<void()> focus)
    : link_(link) {
    // This call must precede the next line, which moves `show` away.
    show(false);
    refreshId_ = link_.Refreshed().Connect(std::move(show));
    if (focus) focusId_ = link_.FocusRequested().Connect(std::move(focus));
}

ViewConnection::~ViewConnection() {
    link_.Refreshed().Disconnect(refreshId_);
    // The id is empty when no focus callback was given.
    if (focusId_) link_.FocusRequested().Disconnect(*focusId_);
}

ViewConnection FollowModel(toolkit::ViewLink& link, QWidget& widget, std::function<void()> show) {
    return ViewConnection(
        link,
        [&widget, show = std::move(show)](bool immediate) {
            // Copying comes first so that the repaint draws the new state.
            show();
            if (immediate)
                widget.repaint();
            else
                widget.update();
        },
        [&widget] { widget.setFocus(Qt::OtherFocusReason); });
}

void ShowControlState(QWidget& widget, const toolkit::ControlModel& model) {
    widget.setEnabled(model.Enabled());
    widget.setToolTip(QString::fromStdString(model.Hint()));
}

} // namespace ui
