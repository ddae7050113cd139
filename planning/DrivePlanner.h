#pragma once

#include "crystal/ReciprocalLattice.h"
#include "diffraction/DiffractionEngine.h"

#include <optional>
#include <string>

namespace planning {

// Where to turn the circles so that a reflection diffracts with its beam as near
// the detector's centre as the geometry allows.
struct DrivePlan {
    std::optional<experiment::CircleAngles> angles; // absent when it cannot be done
    double dSpacing = 0;                            // ångström
    double elevation = 0;                           // degrees above the frame's centre line
    std::string message;                            // where it goes, or why it cannot
};

// Searches ω and φ, with χ fixed, for the pose that puts (h k l) on the Ewald sphere
// with its beam's elevation smallest, then sets 2θ to the beam's azimuth. Every pose
// is judged by the engine's own geometry; nothing moves. `wavelength` in ångström.
DrivePlan PlanDrive(const diffraction::DiffractionEngine& engine, const crystal::ReciprocalLattice& lattice,
                    double wavelength, const crystal::LatticePoint& hkl);

// The pose one step of a drive from `now` toward `target`: each circle a degree nearer,
// ω and φ the shorter way round, the arm never through the beam stop. Once every circle
// is within a degree the step is the target itself, and `arrived` is true.
struct DriveStep {
    experiment::CircleAngles angles;
    bool arrived = false;
};
DriveStep StepToward(const experiment::CircleAngles& now, const experiment::CircleAngles& target);

// "(h k l)", as the messages write a reflection.
std::string HklText(const crystal::LatticePoint& hkl);

} // namespace planning
