/*
 * Fixes the format to rich text, so Qt does not guess it from the content, and turns off mouse
 * interaction.
 */
#include "ui/RichTextLabel.h"

namespace ui {

RichTextLabel::RichTextLabel(const QString& html, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(html);
}

} // namespace ui
