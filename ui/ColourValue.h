#pragma once

#include "foundation/Rgb.h"

#include <QColor>

class QWidget;

namespace ui {

// The program's colours as Qt's, and back.
QColor ToQColor(foundation::Rgb colour);
foundation::Rgb FromQColor(const QColor& colour);

// The background of an edit field (and of the fields inside a widget), also while disabled.
void SetFieldColour(QWidget& widget, const QColor& colour);

} // namespace ui
