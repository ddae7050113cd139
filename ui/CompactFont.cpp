/*
 * Sets an 11-pixel font on a window, trying the listed families in order and its current one last.
 */
#include "ui/CompactFont.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

namespace ui {

void UseCompactFont(QWidget& window) {
    QFont font = window.font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans Condensed"), font.family()});
    font.setPixelSize(11);
    window.setFont(font);
}

} // namespace ui
