#include "engine/ObservationGeometry.h"

#include "experiment/InstrumentKinematics.h"

#include <cmath>

namespace engine {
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

Vec3d ReciprocalVector(const Observation& observation, double wavelength) {
    const crystmath::Vec3& u = observation.beamDirection;
    const Vec3d scattering = (1 / wavelength) * (Vec3d{u.x, u.y, u.z} - DirectBeam(wavelength));
    return GoniometerTurn(observation.angles).Inverse().ApplyDirection(scattering);
}

Vec3d BeamDirectionFor(Vec3d q, const experiment::CircleAngles& angles, double wavelength) {
    const Vec3d point = (1 / wavelength) * DirectBeam(wavelength) + GoniometerTurn(angles).ApplyDirection(q);
    return Normalized(point);
}

double PixelsApart(Vec3d u, Vec3d v, double distance) {
    const double angle = std::atan2(Length(Cross(u, v)), Dot(u, v));
    return distance * MillimetresPerSceneUnit * std::tan(angle) / PixelMillimetres;
}

} // namespace engine
