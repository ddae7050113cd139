#pragma once

#include "toolkit/ControlModels.h"
#include "ui/ViewConnection.h"

#include <QDialog>

#include <functional>

namespace ui {

// A modeless secondary window that follows a toolkit::WindowModel: a single instance,
// shown, brought to the front and hidden only through the model. It has a
// fixed dialog border, stays above its parent window and starts centred on the
// screen. Closing it (close box or Escape) runs `onClose`, which is expected to
// hide it through the model. Enter in a field presses the button made its default, and
// nothing in a dialog without one.
class DialogWindow : public QDialog {
    Q_OBJECT
public:
    DialogWindow(toolkit::WindowModel& model, std::function<void()> onClose, const QString& caption,
                 QSize clientSize, QWidget* parent);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    std::function<void()> onClose_;
    ViewConnection link_;
};

} // namespace ui
