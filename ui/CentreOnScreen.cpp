/*
 * Centres a rectangle of the window's client size in the screen's available area and moves the
 * window there.
 */
#include "ui/CentreOnScreen.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace ui {

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    QRect placed(QPoint(), window.size());
    placed.moveCenter(screen->availableGeometry().center());
    window.move(placed.topLeft());
}

} // namespace ui
