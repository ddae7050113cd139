/*
 * Shows a model's text verbatim; the callback first runs inside link_'s construction, so model_
 * must be initialised before it.
 */
#include "platform/TextLabel.h"

namespace platform {

TextLabel::TextLabel(TextModel& model, QWidget* parent)
    : QLabel(parent), model_(model), link_(FollowModel(model, *this, [this] {
          setText(QString::fromStdString(model_.Text()));
          ShowControlState(*this, model_);
      })) {
    setTextFormat(Qt::PlainText);
}

} // namespace platform
