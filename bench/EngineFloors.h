#pragma once

#include "crystal/ReciprocalLattice.h"
#include "diffraction/DiffractionKernel.h"
#include "scene/SceneTypes.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// The least work the diffraction pass and the lattice generation need: the same
// formulas, inputs and outputs as the program, over plain contiguous arrays, with
// no scene, no allocation and no drawing. The benchmarks divide by these.
namespace bench {

// The inputs of a pass: the kernel's geometry and the lattice's arrays (the origin last).
struct PassInputs {
    diffraction::PassGeometry geometry;
    std::vector<scene::Vec3f> position; // lattice-local points
    std::vector<float> radius;
};

struct BeamOut {
    scene::Vec3f end;
    float width;
    std::int32_t row, col, spotRadius;
    std::uint32_t point;
    bool onFrame;
};

// Writes the beams of one pass into `out` (sized for every point); returns how many.
std::size_t PassFloor(const PassInputs& in, std::vector<BeamOut>& out);

// The lattice's four arrays, each sized for the whole index cube.
struct GeneratedArrays {
    std::vector<crystal::LatticePoint> points;
    std::vector<scene::Vec3f> positions;
    std::vector<float> radii;
    std::vector<float> sizes; // the detector images read them
};

// The three sweeps over the index cube −30 … 30 with DSpacing; for each Friedel
// pair kept, a random size step, the scene position (4 units per reciprocal
// ångström) and the radius, written with the size for both mates into `out`; the
// origin last. Returns the number of points.
std::size_t GenerationFloor(const crystmath::UnitCell& direct, const crystmath::UnitCell& reciprocal,
                            double dMin, std::mt19937_64& random, GeneratedArrays& out);

} // namespace bench
