/*
 * Binds a line edit with word completion to a text model in both directions. The comparison before
 * setText stops a change from circling between the two.
 */
#include "ui/TextField.h"

#include <QCompleter>
#include <QStringList>

namespace ui {

TextField::TextField(toolkit::TextModel& model, const std::vector<std::string>& completions, QWidget* parent)
    : QLineEdit(parent), model_(model), link_(FollowModel(model, *this, [this] {
          const QString text = QString::fromStdString(model_.Text());
          if (this->text() != text) setText(text);
          ShowControlState(*this, model_);
      })) {
    QStringList words;
    for (const std::string& word : completions)
        words.append(QString::fromStdString(word));
    auto* completer = new QCompleter(words, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Typed text matches anywhere in a word, not just at its start.
    completer->setFilterMode(Qt::MatchContains);
    setCompleter(completer);
    // Unlike textEdited, textChanged also reports a completion the user picks.
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.SetText(text.toStdString()); });
}

} // namespace ui
