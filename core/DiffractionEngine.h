#pragma once

#include "core/MainControls.h"
#include "core/SimulationState.h"
#include "scene/Instrument.h"

#include <cstddef>

namespace core {

// Length of a diffracted beam that ends on the detector face at this distance:
// √((D − 0.5)² + 5.75²), 5.75 being the outer radius of the detector's front rings.
double DetectedBeamLengthAt(double detectorDistance);

// Finds the lattice points on the Ewald sphere, draws their diffracted beams,
// colours the recorded points and exposes spots on the frame bitmap.
// The intensity slider sb_DiffStrength runs a pass whenever it changes.
class DiffractionEngine {
public:
    DiffractionEngine(TSimulationState& state, scene::Instrument& instrument, MainControls& controls);
    DiffractionEngine(const DiffractionEngine&) = delete;
    DiffractionEngine& operator=(const DiffractionEngine&) = delete;

    // One pass over the lattice, from the present geometry of the scene.
    void UpdateReflections();
    // Gives LatticeCube, inside the instrument, the crystal's world orientation.
    void AlignLatticeToCrystal();
    // Removes the beams; every point grey, the origin blue.
    void ResetReflectionColors();

private:
    // Beams, colours and spots of the first `count` points (the origin excluded);
    // true when a spot was drawn.
    bool TraceBeams(std::size_t count, double strength, double twoTheta);

    TSimulationState& state_;
    scene::Instrument& in_;
    MainControls& controls_;
};

} // namespace core
