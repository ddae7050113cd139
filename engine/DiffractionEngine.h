#pragma once

#include "engine/DetectorFrame.h"
#include "engine/DiffractionKernel.h"
#include "engine/LatticeGrid.h"
#include "engine/ReciprocalLattice.h"
#include "scene/Instrument.h"
#include "scene/SceneBatches.h"
#include "toolkit/Signal.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

// Length of a diffracted beam that ends on the detector face at this distance:
// √((D − setback)² + face radius²).
double DetectedBeamLengthAt(double detectorDistance);

// The angles of the turning circles, degrees.
struct CircleAngles {
    double twoTheta = 0, omega = 0, phi = 0;
};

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

// The colours a pass gives the beams and the recorded points.
struct BeamPalette {
    scene::Rgb onFrame = scene::colours::Green; // beams that fall on the frame
    scene::Rgb missed = scene::colours::Red;    // beams that miss it
    scene::Rgb recorded = scene::colours::Red;  // lattice points whose beams fell on the frame
    friend bool operator==(const BeamPalette&, const BeamPalette&) = default;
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
    // Removes the beams; every point in its resting colour, the origin blue.
    void ResetReflectionColors();
    // The beams of the last pass, in the order of the beam lines; empty after the beams were cleared.
    const std::vector<BeamRecord>& LastBeams() const { return beams_; }
    // The geometry a pass would use now.
    PassGeometry CurrentGeometry() const;
    // The geometry a pass would use with the circles at `angles` and the lattice following
    // the crystal; nothing in the scene moves.
    PassGeometry GeometryAt(const CircleAngles& angles) const;
    // The lattice points' spheres: their lattice-local positions and radii.
    const scene::SphereBatch& LatticeSpheres() const { return *in_.latticeCube->Spheres(); }
    const BeamPalette& Palette() const { return palette_; }
    // Recolours the beams drawn and the points recorded so far, and every later pass.
    void SetPalette(const BeamPalette& palette);
    // The point's beam fell on the frame since the colours were last reset.
    bool Recorded(std::size_t point) const;
    // Fires after every pass, whatever it found.
    toolkit::Signal<>& Passed() { return passed_; }

private:
    PassGeometry Geometry(const PassSettings& settings) const;
    // The beam lines of the last pass, in the palette's colours.
    void DrawBeamLines();

    scene::Instrument& in_;
    const ReciprocalLattice& lattice_;
    DetectorFrame& frame_;
    std::function<PassSettings()> settings_;
    std::vector<BeamRecord> beams_;
    BeamPalette palette_;
    toolkit::Signal<> passed_;
    // Built over the lattice's spheres, again whenever they change.
    LatticeGrid grid_;
    std::optional<std::uint64_t> gridRevision_;
};

} // namespace engine
