#pragma once

#include "crystmath/Placement.h"

// The physics of the simulated detector images: intensities, rocking curves,
// spot shapes and background. Angles in degrees unless named otherwise; unit
// vectors of the instrument's frame; counts are detector counts (photons).
//
// A reflection crossing the Ewald sphere while the crystal turns about the unit
// axis e gives the integrated intensity
//     I = k · |F|² · L · P,
// with, for unit incident and diffracted beam directions ŝ0 and ŝ1 and 2θ the
// angle between them,
//     L = 1 / |e · (ŝ0 × ŝ1)|      the rotation method's Lorentz factor
//                                  (1 / sin 2θ when e is normal to ŝ0 and ŝ1),
//     P = (1 + cos² 2θ) / 2        the polarisation factor of an unpolarised tube,
//     k = StrongestCountsPerSecond · t / max |F|²   for an exposure of t seconds a frame,
// where |F|² is the structure's, or without one the square of the lattice point's
// size, so that every lattice has intensities. Absent and extinct reflections give
// nothing.
//
// I is spread over the frames by a Gaussian rocking curve in the rotation angle,
// centred where the reflection's point lies on the sphere, with the standard deviation
//     σφ = √(σm² + σd²) / |ζ|,   ζ = e · (ŝ1 × ŝ0) / |ŝ1 × ŝ0|,
// from the mosaic spread (σm = FWHM / 2.3548) and the beam's divergence σd; a frame
// that turns from φa to φb gets the partiality Φ((φb − φc)/σφ) − Φ((φa − φc)/σφ), so
// the partialities of a sweep that covers the curve sum to 1.
//
// On the panel a spot is a 2D Gaussian of standard deviation
//     σ = √((ℓ · σd)² + p²/12)
// (ℓ the path from the crystal to the spot, p the pixel size), integrated over each pixel.
// The background, per pixel and second, is B0 + B1 · (2 sin θ / λ)²: constant, plus
// a term rising with resolution. Each pixel's counts are drawn from a Poisson
// distribution of its mean and saturate at CountCutoff.
namespace imaging {

inline constexpr double StrongestCountsPerSecond = 2.0e5;
inline constexpr double BeamDivergence = 0.25;         // degrees, standard deviation
inline constexpr double BackgroundConstant = 4.0;      // counts per pixel and second
inline constexpr double BackgroundPerResolution = 8.0; // counts per pixel and second per Å⁻² of (1/d)²
inline constexpr int CountCutoff = 1048575;            // 2²⁰ − 1: counts at and above this saturate
// Reflections whose |e · (ŝ0 × ŝ1)| is below this lie so near the rotation axis that
// they never cross the sphere cleanly; like processing programs, the model leaves them out.
inline constexpr double BlindRegionLimit = 0.02;

double LorentzFactor(crystmath::Vec3d axis, crystmath::Vec3d incident, crystmath::Vec3d diffracted);
double PolarisationFactor(double twoTheta);
// The standard deviation of the rocking curve in the rotation angle (degrees) for a
// mosaic spread given as a full width at half maximum (degrees).
double RockingWidth(double mosaicSpread, crystmath::Vec3d axis, crystmath::Vec3d incident,
                    crystmath::Vec3d diffracted);
// The fraction of a Gaussian rocking curve (centre, standard deviation) between two angles, in either order.
double RockingFraction(double centre, double sigma, double from, double to);
// The spot's standard deviation on the panel (millimetres) at `pathMm` from the crystal.
double SpotWidthMm(double pathMm, double pixelSizeMm);
// Mean background counts of a pixel seeing `twoTheta` for a second.
double BackgroundPerSecond(double twoTheta, double wavelength);

} // namespace imaging
