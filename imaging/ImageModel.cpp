/*
 * Evaluates closed formulas for a spot's strength, its width in angle and on the panel, and the
 * background under it. The functions share no state; RockingFraction takes its sigma in the unit
 * RockingWidth returns, degrees.
 */
#include "imaging/ImageModel.h"

#include "crystmath/DegreeTrig.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace imaging {

using crystmath::Vec3d;

namespace {
constexpr double FwhmPerSigma = 2.354820045030949; // 2√(2 ln 2)

double NormalCdf(double x) {
    // The complementary function keeps small lower-tail values that 1 + erf would lose to
    // cancellation.
    return 0.5 * std::erfc(-x / std::numbers::sqrt2);
}
} // namespace

double LorentzFactor(Vec3d axis, Vec3d incident, Vec3d diffracted) {
    return 1.0 / std::abs(Dot(axis, Cross(incident, diffracted)));
}

double PolarisationFactor(double twoTheta) {
    const double c = crystmath::CosDeg(twoTheta);
    return 0.5 * (1.0 + c * c);
}

double RockingWidth(double mosaicSpread, Vec3d axis, Vec3d incident, Vec3d diffracted) {
    const double mosaic = mosaicSpread / FwhmPerSigma;
    const Vec3d normal = Cross(diffracted, incident);
    // Zeta is 1 with the axis normal to both beams and nears 0, widening the curve without bound,
    // as the axis falls into their plane.
    const double zeta = std::abs(Dot(axis, normal)) / Length(normal);
    return std::hypot(mosaic, BeamDivergence) / zeta;
}

double RockingFraction(double centre, double sigma, double from, double to) {
    // A backward turn would otherwise give a negative fraction.
    if (from > to) std::swap(from, to);
    return NormalCdf((to - centre) / sigma) - NormalCdf((from - centre) / sigma);
}

double SpotWidthMm(double pathMm, double pixelSizeMm) {
    const double divergence = pathMm * BeamDivergence * std::numbers::pi / 180.0;
    // A uniform distribution across one pixel has variance p²/12.
    return std::sqrt(divergence * divergence + pixelSizeMm * pixelSizeMm / 12.0);
}

double BackgroundPerSecond(double twoTheta, double wavelength) {
    const double q = 2.0 * crystmath::SinDeg(0.5 * twoTheta) / wavelength;
    return BackgroundConstant + BackgroundPerResolution * q * q;
}

} // namespace imaging
