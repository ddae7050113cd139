#pragma once

#include "indexing/BravaisLattices.h"
#include "indexing/LatticeBasis.h"
#include "reflections/DataSet.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace indexing {

// A cell found in the recorded spots.
struct IndexingResult {
    LatticeBasis basis;       // the refined Niggli cell's edges (ångström), φ circle's frame at zero
    crystmath::UnitCell cell; // the refined Niggli cell
    crystmath::UnitCell esd;  // its standard uncertainties
    std::size_t spots = 0;
    double indexedFraction = 0;
    double rmsdPixels = 0; // between the spots and where the cell puts their beams
    // The Bravais lattices the cell's metric fits, the highest symmetry first, aP last.
    std::vector<BravaisFit> lattices;
};

// A result, or why none can be given, in words a student understands.
struct IndexingOutcome {
    std::optional<IndexingResult> result;
    std::string refusal;
};

// The fewest spots a cell is looked for in.
inline constexpr std::size_t FewestSpotsToIndex = 10;
// How far the found cell may be from a lattice's metric and still be offered it.
inline constexpr MetricTolerance LatticeTolerance{};

// Finds the cell of the recorded spots from their beams, circle angles and wavelengths
// alone: their reciprocal vectors, a basis from the periods of their projections, least
// squares, Niggli reduction, and the lattices whose metric fits.
IndexingOutcome FindCell(std::span<const reflections::Observation> observations);

} // namespace indexing
