#pragma once

#include "engine/DiffractionEngine.h"
#include "engine/ReciprocalLattice.h"

#include <optional>
#include <string>

namespace engine {

// Where to turn the circles so that a reflection diffracts with its beam as near
// the detector's centre as the geometry allows.
struct DrivePlan {
    std::optional<CircleAngles> angles; // absent when it cannot be done
    double dSpacing = 0;                // ångström
    double elevation = 0;               // degrees above the frame's centre line
    std::string message;                // where it goes, or why it cannot
};

// Searches ω and φ, with χ fixed, for the pose that puts (h k l) on the Ewald sphere
// with its beam's elevation smallest, then sets 2θ to the beam's azimuth. Every pose
// is judged by the engine's own geometry; nothing moves. `wavelength` in ångström.
DrivePlan PlanDrive(const DiffractionEngine& engine, const ReciprocalLattice& lattice, double wavelength,
                    const LatticePoint& hkl);

// "(h k l)", as the messages write a reflection.
std::string HklText(const LatticePoint& hkl);

} // namespace engine
