/*
 * Ties a line edit and its pair of arrow buttons to a number model. Typing, button clicks and the
 * up and down keys write to the model, and its refresh copies text and enabled state back into the
 * widget. Both kinds of step go through Step, which starts from the model's text.
 */
#include "ui/SpinEdit.h"

#include "ui/FieldExit.h"
#include "ui/SpinButton.h"

#include <QKeyEvent>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace ui {
namespace {
constexpr int ButtonWidth = 15; // pixels
}

SpinEdit::SpinEdit(toolkit::SpinEditModel& model, QWidget* parent)
    : QLineEdit(parent), model_(model), buttons_(new SpinButton(this)),
      link_(FollowModel(model, *this, [this] {
          const QString text = QString::fromStdString(model_.Text());
          // setText moves the cursor to the end even for equal text, which would disturb someone
          // typing in the middle.
          if (text != this->text()) setText(text);
          ShowControlState(*this, model_);
      })) {
    buttons_->setCursor(Qt::ArrowCursor);
    setTextMargins(0, 0, ButtonWidth, 0);
    // textEdited stays silent on setText, so a refresh is not written back to the model.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetText(text.toStdString()); });
    connect(buttons_, &SpinButton::upClicked, this, [this] { Step(1); });
    connect(buttons_, &SpinButton::downClicked, this, [this] { Step(-1); });
}

void SpinEdit::Step(int delta) {
    double shown = 0;
    // Text that shows no number steps from the minimum.
    const double from = foundation::ParseNumber(model_.Text(), shown) ? std::nearbyint(shown) : model_.Min();
    // Clamping as double before the cast keeps a huge typed number from overflowing int. A shown
    // 2.6 rounds to 3 and steps up to 4.
    model_.SetValue(static_cast<int>(
        std::clamp(from + delta, static_cast<double>(model_.Min()), static_cast<double>(model_.Max()))));
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up)
        Step(1);
    else if (event->key() == Qt::Key_Down)
        Step(-1);
    else
        QLineEdit::keyPressEvent(event);
}

void SpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    buttons_->setGeometry(width() - ButtonWidth - 1, 1, ButtonWidth, height() - 2);
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (IsFieldExit(*event)) model_.Leave();
}

} // namespace ui
