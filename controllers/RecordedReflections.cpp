/*
 * Builds the CSV by walking the lattice by index, so that each point, its recorded flag and its
 * intensity belong together.
 */
#include "controllers/RecordedReflections.h"

#include "crystmath/DegreeTrig.h"
#include "toolkit/Rgb.h"

#include <algorithm>
#include <cstdio>

namespace controllers {

std::string RecordedReflectionsCsv(const engine::ReciprocalLattice& lattice, const engine::DataSet& dataSet,
                                   double wavelength) {
    const auto& points = lattice.Points();
    // The first point decides the header for the whole table; a later point without an intensity
    // is written as 0.000, so the columns still line up.
    const bool intensities = !points.empty() && lattice.Intensity(0).has_value();
    std::string csv = intensities ? "h,k,l,d,two_theta,intensity\n" : "h,k,l,d,two_theta\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!dataSet.Recorded(i)) continue;
        const engine::LatticePoint& p = points[i];
        const double d = 1.0 / lattice.ReciprocalLength(p);
        // Bragg's law: wavelength 1 and d = 1 give a sine of 0.5 and 60.0000.
        const double twoTheta = 2.0 * crystmath::ArcSinDeg(wavelength / (2.0 * d));
        char row[160];
        std::snprintf(row, sizeof row, "%d,%d,%d,%.6f,%.4f", p.H, p.K, p.L, d, twoTheta);
        csv += row;
        if (intensities) {
            std::snprintf(row, sizeof row, ",%.3f", lattice.Intensity(i).value_or(0.0));
            csv += row;
        }
        csv += '\n';
    }
    return csv;
}

} // namespace controllers
