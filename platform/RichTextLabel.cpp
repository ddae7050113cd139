/*
 * A QLabel that reads its caption as HTML and offers no text interaction.
 */
#include "platform/RichTextLabel.h"

namespace platform {

RichTextLabel::RichTextLabel(const QString& html, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(html);
}

} // namespace platform
