#pragma once

#include <QLabel>

namespace platform {

// A label whose caption is rich text (HTML subset), such as a unit in another font.
class RichTextLabel : public QLabel {
public:
    explicit RichTextLabel(const QString& html, QWidget* parent = nullptr);
};

} // namespace platform
