#pragma once

class QWidget;

namespace ui {

// Places a top-level window so that its client area is centred on its screen.
void CentreOnScreen(QWidget& window);

} // namespace ui
