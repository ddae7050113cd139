/*
 * Keeps a Qt combo box and its model in step, with Show copying the model's state into the
 * control.
 */
#include "ui/ComboBox.h"

#include "ui/ColourValue.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace ui {

ComboBox::ComboBox(toolkit::ComboBoxModel& model, QWidget* parent)
    : QComboBox(parent), model_(model), link_(FollowModel(model, *this, [this] { Show(); })) {
    // The first showing came before the entries and the edit field existed.
    for (const std::string& item : model_.Items())
        addItem(QString::fromStdString(item));
    setEditable(true);
    // Otherwise Return would add typed text to the list, which the model's items lack.
    setInsertPolicy(QComboBox::NoInsert);
    Show();
    connect(this, &QComboBox::activated, this, [this](int index) { model_.Select(index); });
    connect(lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetText(text.toStdString()); });
}

void ComboBox::Show() {
    const QSignalBlocker blocker(this);
    setCurrentIndex(model_.ItemIndex());
    // Set after the index, because selecting an entry replaces the edit text; skipped when equal,
    // so typing keeps its cursor position.
    const QString text = QString::fromStdString(model_.Text());
    if (currentText() != text) setEditText(text);
    if (model_.HasColour()) SetFieldColour(*this, ToQColor(model_.Colour()));
    ShowControlState(*this, model_);
}

} // namespace ui
