#pragma once

#include <string>

namespace foundation {

// Fixed notation with `decimals` places and "." whatever the locale.
std::string FormatFixed(double value, int decimals);
// The number FormatFixed(value, decimals) shows: `value` rounded as a field of that many
// decimals shows it.
double ShownWithDecimals(double value, int decimals);
// Reads a finite number written with "."; false when the text is no such number.
bool ParseNumber(const std::string& text, double& value);
// The shortest plain notation that reads back as `value`: "100000", "-0.3".
std::string FormatPlain(double value);
// Nearest integer, halves to even; values beyond the int range (or NaN) are
// brought to its nearer end (NaN to 0) rather than left undefined.
int RoundToInt(double value);

} // namespace foundation
