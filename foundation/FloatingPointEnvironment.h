#pragma once

namespace foundation {

// Masks every floating-point exception and rounds to nearest, halves to even,
// so that divisions by zero give infinities and invalid operations NaN instead
// of trapping. On x87 hardware intermediates also carry a 64-bit mantissa.
// Called once at program entry, before any window exists.
void SetFloatingPointEnvironment();

} // namespace foundation
