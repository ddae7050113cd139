#pragma once

#include "crystal/LaueMerge.h"
#include "reflections/ReflectionData.h"

#include <span>
#include <vector>

namespace reflections {

// Merges the measurements of symmetry-equivalent reflections: one reflection for
// each orbit under `merge`, indexed by its representative, with the mean of its
// members' intensities and σ that of a mean of independent measurements. Sorted by
// h, then k, then l.
std::vector<MeasuredReflection> MergeEquivalents(std::span<const MeasuredReflection> reflections,
                                                 const crystal::LaueMerge& merge);

} // namespace reflections
