#pragma once

#include "scene/Rgb.h"

#include <QColor>

class QWidget;

namespace ui {

// The program's colours as Qt's, and back.
QColor ToQColor(scene::Rgb colour);
scene::Rgb FromQColor(const QColor& colour);

// The background of an edit field (and of the fields inside a widget), also while disabled.
void SetFieldColour(QWidget& widget, const QColor& colour);

} // namespace ui
