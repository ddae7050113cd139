/*
 * Copies a text model into a label on each refresh.
 */
#include "ui/TextLabel.h"

namespace ui {

TextLabel::TextLabel(toolkit::TextModel& model, QWidget* parent)
    : QLabel(parent), model_(model), link_(FollowModel(model, *this, [this] {
          setText(QString::fromStdString(model_.Text()));
          ShowControlState(*this, model_);
      })) {
    // Markup in the model's text is shown literally.
    setTextFormat(Qt::PlainText);
}

} // namespace ui
