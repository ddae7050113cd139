/*
 * Converts between packed colour values and QColor, and sets a widget's field background. For
 * example, 0x00FF8000 is red 0, green 128, blue 255; the top byte is ignored on reading and zero
 * on writing.
 */
#include "platform/ColourValue.h"

#include <QPalette>
#include <QWidget>

namespace platform {

QColor ColourFromValue(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

std::uint32_t ValueFromColour(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8 |
           static_cast<std::uint32_t>(rgb.blue()) << 16;
}

void SetFieldColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, colour);
    widget.setPalette(palette);
}

} // namespace platform
