#pragma once

#include "engine/ReciprocalLattice.h"

#include <optional>

namespace engine {

// A spot on the frame and the reflection that made it: its indices and its
// lattice point's place in the lattice container (scene units), which gives its
// spacing, and its |F|² when a structure sized the lattice.
struct FrameSpot {
    int Col = 0, Row = 0, Radius = 0; // pixels
    LatticePoint Hkl;
    crystmath::Vec3f Position;
    std::optional<double> Intensity; // electrons²
};

} // namespace engine
