#pragma once

#include "engine/DetectorFrame.h"
#include "engine/DiffractionKernel.h"
#include "engine/LatticeGrid.h"
#include "engine/ReciprocalLattice.h"
#include "scene/Instrument.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

// Length of a diffracted beam that ends on the detector face at this distance:
// √((D − setback)² + face radius²).
double DetectedBeamLengthAt(double detectorDistance);

// What a pass takes from the controls, read afresh at the start of every pass.
struct PassSettings {
    bool shutterOpen = false;
    bool keepShutterOpen = false; // the frame accumulates instead of being erased
    double strength = 60;         // the intensity slider
    bool onlyDetected = false;
    double detectorDistance = 5;
    double detectedBeamLength = 0;
    float ewaldScale = 1;
};

// Finds the lattice points on the Ewald sphere, draws their diffracted beams,
// colours the recorded points and exposes spots on the frame.
class DiffractionEngine {
public:
    DiffractionEngine(scene::Instrument& instrument, const ReciprocalLattice& lattice, DetectorFrame& frame,
                      std::function<PassSettings()> settings);
    DiffractionEngine(const DiffractionEngine&) = delete;
    DiffractionEngine& operator=(const DiffractionEngine&) = delete;

    // One pass over the lattice, from the present geometry of the scene.
    void UpdateReflections();
    // Gives the lattice container, inside the instrument, the crystal's world orientation.
    void AlignLatticeToCrystal();
    // Removes the beams; every point grey, the origin blue.
    void ResetReflectionColors();
    // The beams of the last pass, in the order of the beam lines; empty after the beams were cleared.
    const std::vector<BeamRecord>& LastBeams() const { return beams_; }
    // The geometry a pass would use now.
    PassGeometry CurrentGeometry() const;

private:
    PassGeometry Geometry(const PassSettings& settings) const;

    scene::Instrument& in_;
    const ReciprocalLattice& lattice_;
    DetectorFrame& frame_;
    std::function<PassSettings()> settings_;
    std::vector<BeamRecord> beams_;
    // Built over the lattice's spheres, again whenever they change.
    LatticeGrid grid_;
    std::optional<std::uint64_t> gridRevision_;
};

} // namespace engine
