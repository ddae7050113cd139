#include "ui/NumericEdit.h"

#include "ui/FieldExit.h"

#include <QKeyEvent>
#include <QValidator>

namespace ui {
namespace {

// Digits with at most one leading sign and one decimal point. Partial input
// (a lone sign, an empty field) is allowed: the field is checked when it is left.
class NumberFilter : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        bool point = false;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            if (c.isDigit()) continue;
            if ((c == u'-' || c == u'+') && i == 0) continue;
            if (c == u'.' && !point) {
                point = true;
                continue;
            }
            return Invalid;
        }
        return Intermediate;
    }
};

} // namespace

NumericEdit::NumericEdit(toolkit::NumericEditModel& model, toolkit::MessageService& messages, QWidget* parent)
    : QLineEdit(parent), model_(model), messages_(messages), link_(FollowModel(model, *this, [this] {
          const QString text = QString::fromStdString(model_.Text());
          if (text != this->text()) setText(text);
          ShowControlState(*this, model_);
          setReadOnly(model_.ReadOnly());
      })) {
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetText(text.toStdString()); });
}

void NumericEdit::SetNumbersOnly() {
    setValidator(new NumberFilter(this));
}

void NumericEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // QLineEdit reports Enter only for text its validator accepts whole, which a
    // field that is checked on leaving never has; so Enter is handled here.
    event->accept();
    toolkit::RunHandler(messages_, [this] { model_.Leave(); });
}

void NumericEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (IsFieldExit(*event)) toolkit::RunHandler(messages_, [this] { model_.Leave(); });
}

} // namespace ui
