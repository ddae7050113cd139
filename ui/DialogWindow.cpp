#include "ui/DialogWindow.h"

#include "ui/CentreOnScreen.h"
#include "ui/CompactFont.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace ui {

DialogWindow::DialogWindow(toolkit::WindowModel& model, std::function<void()> onClose, const QString& caption,
                           QSize clientSize, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      onClose_(std::move(onClose)), link_(model, [this, &model](bool) {
          if (!model.Visible()) {
              hide();
              return;
          }
          show();
          raise();
          activateWindow();
          // Without a window manager a raised window gets no expose of what was
          // covered, so it is painted anew here.
          update();
      }) {
    setWindowTitle(caption);
    UseCompactFont(*this);
    setFixedSize(clientSize);
    CentreOnScreen(*this);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    onClose_();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // QDialog would also press a button that merely had the focus last; only the default one is meant.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    event->ignore();
}

void DialogWindow::reject() {
    onClose_();
}

} // namespace ui
