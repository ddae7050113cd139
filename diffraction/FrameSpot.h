#pragma once

#include "crystal/ReciprocalLattice.h"

#include <optional>

namespace diffraction {

// A spot on the frame and the reflection that made it: its indices, its spacing
// in the cell that made it, and its |F|² when a structure sized the lattice.
struct FrameSpot {
    int Col = 0, Row = 0, Radius = 0; // pixels
    crystal::LatticePoint Hkl;
    double DSpacing = 0;             // ångström
    std::optional<double> Intensity; // electrons²
};

} // namespace diffraction
