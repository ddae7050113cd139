#pragma once

#include "crystmath/Placement.h"
#include "reflections/DataSet.h"

namespace indexing {

// The reciprocal-lattice vector (reciprocal ångström) that put a spot where it was
// recorded, in the frame of the φ circle with every circle at zero: the measured
// beam direction u gives (u − s₀)/λ in the instrument's frame, s₀ the direct beam
// and λ the wavelength it was recorded at, and undoing ω (at the Bragg setting), χ and
// φ brings it back to the crystal on its head. The same reflection gives the same vector whatever the
// circles and the anode were; h k l are not used.
crystmath::Vec3d ReciprocalVector(const reflections::Observation& observation);

// The observation as the physical detector sees it: its beam meets the panel (at the
// observation's 2θ and distance) in some pixel, and the beam direction becomes the
// direction of that pixel's centre. Indexing works from these detector positions.
reflections::Observation AsDetected(const reflections::Observation& observation);

// The inverse: the unit direction of the beam of reciprocal vector `q` (φ frame at zero)
// with the circles at `angles`, drawn from the sphere's centre through the point.
crystmath::Vec3d BeamDirectionFor(crystmath::Vec3d q, const experiment::CircleAngles& angles,
                                  double wavelength);

// How far apart on a detector `distanceMm` from the crystal two beams that meet
// there fall (pixels).
double PixelsApart(crystmath::Vec3d u, crystmath::Vec3d v, double distanceMm);

} // namespace indexing
