#pragma once

#include "core/MainControls.h"
#include "core/SimulationState.h"
#include "scene/Instrument.h"

namespace core {

// Length of a diffracted beam that ends on the detector face at this distance:
// √((D − 0.5)² + 5.75²), 5.75 being the outer radius of the detector's front rings.
double DetectedBeamLengthAt(double detectorDistance);

// Finds the lattice points on the Ewald sphere, draws their diffracted beams,
// colours the recorded points and exposes spots on the frame bitmap.
class DiffractionEngine {
public:
    DiffractionEngine(TSimulationState& state, scene::Instrument& instrument, MainControls& controls);

    // One pass over the lattice, from the present geometry of the scene.
    void UpdateReflections();
    // Gives LatticeCube, inside the instrument, the crystal's world orientation.
    void AlignLatticeToCrystal();
    // Removes the beams; every point grey, the origin blue.
    void ResetReflectionColors();

private:
    TSimulationState& state_;
    scene::Instrument& in_;
    MainControls& controls_;
};

} // namespace core
