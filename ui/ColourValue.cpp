/*
 * Converts between the program's colours and Qt's, and tints fields through their palette.
 */
#include "ui/ColourValue.h"

#include <QPalette>
#include <QWidget>

namespace ui {

QColor ToQColor(foundation::Rgb colour) {
    return QColor(colour.Red(), colour.Green(), colour.Blue());
}

foundation::Rgb FromQColor(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return foundation::RgbFromChannels(rgb.red(), rgb.green(), rgb.blue());
}

void SetFieldColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    // Without a colour group, this sets the active, inactive and disabled colours alike.
    palette.setColor(QPalette::Base, colour);
    widget.setPalette(palette);
}

} // namespace ui
