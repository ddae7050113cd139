/*
 * Groups reflections by the representative index that the Laue merge gives them and averages each
 * group through its own running mean.
 */
#include "reflections/ReflectionMerge.h"

#include "reflections/Measurement.h"

#include <map>
#include <tuple>

namespace reflections {

std::vector<MeasuredReflection> MergeEquivalents(std::span<const MeasuredReflection> reflections,
                                                 const crystal::LaueMerge& merge) {
    // Tuples compare element by element, so walking this ordered map later yields the sorted
    // output without a separate sort.
    std::map<std::tuple<int, int, int>, MeasurementMean> orbits;
    for (const MeasuredReflection& r : reflections) {
        const crystal::LatticePoint representative =
            merge.Representative(crystal::LatticePoint{r.h, r.k, r.l});
        // The first member of an orbit creates its empty mean here, so no mean read below is
        // without a measurement.
        orbits[{representative.H, representative.K, representative.L}].Add({r.intensity, r.sigma});
    }
    std::vector<MeasuredReflection> merged;
    merged.reserve(orbits.size());
    for (const auto& [hkl, mean] : orbits) {
        const Measurement m = mean.Mean();
        merged.push_back({std::get<0>(hkl), std::get<1>(hkl), std::get<2>(hkl), m.intensity, m.sigma});
    }
    return merged;
}

} // namespace reflections
