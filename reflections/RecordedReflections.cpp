/*
 * Builds the CSV table in one string: it gathers the recorded points, orders them if the crystal
 * is hidden, then writes a header and one row per point. The same two flags choose the columns of
 * header and rows, so the two must be changed together.
 */
#include "reflections/RecordedReflections.h"

#include "crystmath/DegreeTrig.h"
#include "foundation/Rgb.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace reflections {

std::string RecordedReflectionsCsv(const crystal::ReciprocalLattice& lattice,
                                   const reflections::DataSet& dataSet, bool crystalHidden) {
    const auto& points = lattice.Points();
    // Looked up by point, because the rows follow the lattice and not the order of the
    // observations.
    std::vector<double> wavelengthOf(points.size(), 0.0);
    for (const Observation& seen : dataSet.Observations())
        if (seen.point < points.size()) wavelengthOf[seen.point] = seen.wavelength;
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (dataSet.Recorded(i)) rows.push_back(i);
    const auto dOf = [&](std::size_t i) { return 1.0 / lattice.ReciprocalLength(points[i]); };
    if (crystalHidden)
        std::stable_sort(rows.begin(), rows.end(),
                         [&](std::size_t i, std::size_t j) { return dOf(i) > dOf(j); });

    // The first point decides for the whole table; a row whose own intensity is absent then shows
    // 0.000, keeping the columns aligned.
    const bool intensities = !points.empty() && lattice.Intensity(0).has_value();
    std::string csv = crystalHidden ? "d,two_theta" : "h,k,l,d,two_theta";
    csv += intensities ? ",intensity\n" : "\n";
    for (const std::size_t i : rows) {
        const crystal::LatticePoint& p = points[i];
        const double d = dOf(i);
        // Bragg's law, λ = 2d sin θ: a wavelength of 1 with d = 1 gives arcsin 0.5 = 30°, so 60°
        // is written.
        const double twoTheta = 2.0 * crystmath::ArcSinDeg(wavelengthOf[i] / (2.0 * d));
        char row[160];
        if (!crystalHidden) {
            std::snprintf(row, sizeof row, "%d,%d,%d,", p.H, p.K, p.L);
            csv += row;
        }
        std::snprintf(row, sizeof row, "%.6f,%.4f", d, twoTheta);
        csv += row;
        if (intensities) {
            std::snprintf(row, sizeof row, ",%.3f", lattice.Intensity(i).value_or(0.0));
            csv += row;
        }
        csv += '\n';
    }
    return csv;
}

} // namespace reflections
