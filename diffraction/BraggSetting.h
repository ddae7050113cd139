#pragma once

#include "diffraction/DiffractionKernel.h"

#include <array>
#include <optional>

namespace diffraction {

// The turns (degrees, right-handed about the unit `axis`) that put the reciprocal vector
// `r` on the Ewald sphere of the incident wave vector `s0`, where |s0 + R(turn) r| = |s0|:
// the two roots in −180 … 180, equal where r grazes the sphere; none when no turn about
// this axis does. Any common unit of length serves.
std::optional<std::array<double, 2>> SphereCrossingTurns(crystmath::Vec3d r, crystmath::Vec3d axis,
                                                         crystmath::Vec3d s0);

// Where a reflection diffracts exactly, near a pass that saw it.
struct BraggSetting {
    double omegaTurn = 0;      // degrees, from the pass's ω
    crystmath::Vec3 direction; // unit vector of the beam there, world
};

// A pass sees a point whose sphere merely straddles the Ewald sphere, so its beam drawn
// through the point's centre is off the reflection's by up to the point's radius, most
// at long wavelengths where the sphere is small. This is the reflection's own setting:
// the least turn of ω that puts the point at `local` (lattice-local) on the sphere, and
// the beam there. Near ω's axis, where no turn of ω does, ω stays and the point is
// tilted towards or away from the beam onto the sphere: the beam then has the 2θ of
// the point's d-spacing and its azimuth about the direct beam.
BraggSetting BraggSettingOf(const PassGeometry& geometry, crystmath::Vec3f local);

} // namespace diffraction
