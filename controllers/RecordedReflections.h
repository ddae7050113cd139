#pragma once

#include "engine/ReciprocalLattice.h"
#include "scene/SceneBatches.h"

#include <string>

namespace controllers {

// The recorded (red) lattice points as CSV, in lattice order: header
// "h,k,l,d,two_theta", d in ångström and two_theta the Bragg angle 2θ in degrees
// at `wavelength` (ångström).
std::string RecordedReflectionsCsv(const engine::ReciprocalLattice& lattice,
                                   const scene::SphereBatch& spheres, double wavelength);

} // namespace controllers
