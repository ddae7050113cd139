#pragma once

#include "engine/DiffractionKernel.h"
#include "scene/SceneTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The least work the diffraction pass and the lattice generation need: the same
// formulas and inputs as the program, over plain contiguous arrays, with no
// scene, no allocation and no drawing. The benchmarks divide by these.
namespace bench {

// The inputs of a pass: the kernel's geometry and the lattice's arrays (the origin last).
struct PassInputs {
    engine::PassGeometry geometry;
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

// The three sweeps over the index cube −30 … 30 with DSpacing, writing the kept
// points' scene positions (4 units per reciprocal ångström) into `out`.
std::size_t GenerationFloor(const double direct[6], const double reciprocal[6], double dMin,
                            std::vector<scene::Vec3f>& out);

} // namespace bench
