#pragma once

#include <QLabel>

namespace ui {

// A label whose caption is rich text (HTML subset), such as a unit in another font.
class RichTextLabel : public QLabel {
public:
    explicit RichTextLabel(const QString& html, QWidget* parent = nullptr);
};

} // namespace ui
