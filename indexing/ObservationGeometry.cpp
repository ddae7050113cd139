#include "indexing/ObservationGeometry.h"

#include "experiment/InstrumentKinematics.h"
#include "experiment/InstrumentLayout.h"
#include "imaging/PhysicalDetector.h"

#include <cmath>
#include <optional>

namespace indexing {
namespace {

using crystmath::PlacedFrame;
using crystmath::Vec3d;

// Turns the φ circle's frame into the instrument's: φ, then the fixed χ block, then ω.
crystmath::Frame GoniometerTurn(const experiment::CircleAngles& angles) {
    crystmath::Frame f = PlacedFrame({}, experiment::CircleAttitude(angles.phi));
    f = PlacedFrame({}, experiment::head::ChiAttitude).Compose(f);
    return PlacedFrame({}, experiment::CircleAttitude(angles.omega)).Compose(f);
}

// The direct beam's unit direction: from the sphere's centre to where it leaves the sphere.
Vec3d DirectBeam(double wavelength) {
    return Normalized(Vec3d(experiment::LatticeOrigin(wavelength, 1)));
}

} // namespace

Vec3d ReciprocalVector(const reflections::Observation& observation) {
    const double wavelength = observation.wavelength;
    const crystmath::Vec3& u = observation.beamDirection;
    const Vec3d scattering = (1 / wavelength) * (Vec3d{u.x, u.y, u.z} - DirectBeam(wavelength));
    return GoniometerTurn(observation.BraggAngles()).Inverse().ApplyDirection(scattering);
}

reflections::Observation AsDetected(const reflections::Observation& observation) {
    const imaging::PhysicalDetector detector(
        {.twoTheta = observation.angles.twoTheta, .distanceMm = observation.detectorDistance},
        experiment::CircleAxis(experiment::Circle::Omega, observation.angles, {}));
    const crystmath::Vec3& u = observation.beamDirection;
    const std::optional<imaging::PixelPoint> hit = detector.PixelOf({u.x, u.y, u.z});
    if (!hit) return observation;
    // A detector reports the pixel a spot fell in, not where in the pixel.
    const Vec3d seen = detector.DirectionOf({std::floor(hit->fast) + 0.5, std::floor(hit->slow) + 0.5});
    reflections::Observation detected = observation;
    detected.beamDirection = {seen.x, seen.y, seen.z};
    return detected;
}

Vec3d BeamDirectionFor(Vec3d q, const experiment::CircleAngles& angles, double wavelength) {
    const Vec3d point = (1 / wavelength) * DirectBeam(wavelength) + GoniometerTurn(angles).ApplyDirection(q);
    return Normalized(point);
}

double PixelsApart(Vec3d u, Vec3d v, double distanceMm) {
    const double angle = std::atan2(Length(Cross(u, v)), Dot(u, v));
    return distanceMm * std::tan(angle) / experiment::detector::PixelSize;
}

} // namespace indexing
