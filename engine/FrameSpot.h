#pragma once

#include "engine/ReciprocalLattice.h"

namespace engine {

// A spot on the frame and the reflection that made it: its indices and its
// lattice point's place in the lattice container (scene units), which gives its spacing.
struct FrameSpot {
    int Col = 0, Row = 0, Radius = 0; // pixels
    LatticePoint Hkl;
    scene::Vec3f Position;
};

} // namespace engine
