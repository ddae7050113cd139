#include "controllers/RecordedReflections.h"

#include "crystmath/DegreeTrig.h"
#include "scene/Rgb.h"

#include <algorithm>
#include <cstdio>

namespace controllers {

std::string RecordedReflectionsCsv(const engine::ReciprocalLattice& lattice,
                                   const scene::SphereBatch& spheres, double wavelength) {
    std::string csv = "h,k,l,d,two_theta\n";
    const scene::Color4f red = scene::ToColor4f(scene::colours::Red);
    const auto& points = lattice.Points();
    const std::size_t count = std::min(points.size(), spheres.Size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!(spheres.Diffuse(i) == red)) continue;
        const engine::LatticePoint& p = points[i];
        const double d = 1.0 / lattice.ReciprocalLength(p);
        const double twoTheta = 2.0 * crystmath::ArcSinDeg(wavelength / (2.0 * d));
        char row[128];
        std::snprintf(row, sizeof row, "%d,%d,%d,%.6f,%.4f\n", p.H, p.K, p.L, d, twoTheta);
        csv += row;
    }
    return csv;
}

} // namespace controllers
