#pragma once

#include "reflections/ReflectionData.h"

#include <span>
#include <string>

namespace reflections {

// SHELX HKLF 4 text: one line `3I4,2F8.2` (h k l I σ(I)) for each reflection as
// given, ending with the 0 0 0 line. Intensities and σ are scaled by one factor,
// the largest that keeps every number within its field, and at most
// MaxScaledIntensity for the largest intensity.
std::string HklfText(std::span<const MeasuredReflection> reflections);

// The largest value an F8.2 field holds with room to spare.
inline constexpr double MaxScaledIntensity = 99999.0;

// The factor HklfText scales intensities and σ by.
double HklfScale(std::span<const MeasuredReflection> reflections);

} // namespace reflections
