#pragma once

#include <QColor>

#include <cstdint>

class QWidget;

namespace platform {

// Colour values are $00BBGGRR: red in the low byte.
QColor ColourFromValue(std::uint32_t value);
std::uint32_t ValueFromColour(const QColor& colour);

// The background of an edit field (and of the fields inside a widget), also while disabled.
void SetFieldColour(QWidget& widget, const QColor& colour);

} // namespace platform
