#pragma once

#include "core/MainControls.h"
#include "core/SimulationState.h"
#include "scene/Instrument.h"

#include <cstddef>
#include <vector>

namespace core {

// Length of a diffracted beam that ends on the detector face at this distance:
// √((D − 0.5)² + 5.75²), 5.75 being the outer radius of the detector's front rings.
double DetectedBeamLengthAt(double detectorDistance);

// What the last pass found for one diffracted beam, in the order of the beam lines.
struct BeamRecord {
    std::size_t Point = 0;             // index into LatticePoints
    double Weight = 0;                 // 1 on the sphere, 0 at the shell's bounds
    double Elevation = 0, Azimuth = 0; // degrees
    double Length = 0;                 // scene units
    float Width = 0;                   // pixels
    bool OnFrame = false;              // green beam, red point
    bool Spot = false;                 // a spot was drawn: row and column strictly inside the frame
    long Row = 0, Col = 0, SpotRadius = 0; // pixels, when OnFrame
};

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
    // The beams of the last pass; empty after the beams were cleared.
    const std::vector<BeamRecord>& LastBeams() const { return beams_; }

private:
    // Beams, colours and spots of the first `count` points (the origin excluded);
    // true when a spot was drawn.
    bool TraceBeams(std::size_t count, double strength, double twoTheta);

    TSimulationState& state_;
    scene::Instrument& in_;
    MainControls& controls_;
    std::vector<BeamRecord> beams_;
};

} // namespace core
