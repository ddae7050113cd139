#pragma once

class QWidget;

namespace ui {

// The windows' controls sit at fixed places sized for the 11-pixel sans-serif
// font of classic desktop dialogs. Gives a window that font, in a narrow face
// where one is installed, so that captions fit their controls.
void UseCompactFont(QWidget& window);

} // namespace ui
