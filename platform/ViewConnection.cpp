/*
 * Ties a model's change and focus callbacks to a widget for as long as a connection object lives.
 */
#include "platform/ViewConnection.h"

#include <QString>
#include <QWidget>

namespace platform {

ViewConnection::ViewConnection(ViewLink& link, std::function<void(bool)> show, std::function<void()> focus)
    : link_(link) {
    // The view is filled here, before `show` is moved into the listener and can no longer be
    // called.
    show(false);
    link_.SetViewListener(std::move(show));
    link_.SetFocusListener(std::move(focus));
}

ViewConnection::~ViewConnection() {
    link_.SetViewListener({});
    link_.SetFocusListener({});
}

ViewConnection FollowModel(ViewLink& link, QWidget& widget, std::function<void()> show) {
    // The connection can't be copied or moved; returning it as a temporary builds it directly in
    // the caller's variable or member.
    return ViewConnection(
        link,
        [&widget, show = std::move(show)](bool immediate) {
            show();
            if (immediate)
                widget.repaint();
            else
                widget.update();
        },
        [&widget] { widget.setFocus(Qt::OtherFocusReason); });
}

void ShowControlState(QWidget& widget, const ControlModel& model) {
    widget.setEnabled(model.Enabled());
    widget.setToolTip(QString::fromStdString(model.Hint()));
}

} // namespace platform
