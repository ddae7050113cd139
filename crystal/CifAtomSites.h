#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace gemmi::cif {
struct Block;
} // namespace gemmi::cif

namespace crystal {

// One row of a CIF's `_atom_site_` loop, checked.
struct CifAtomSite {
    std::string label;
    int atomicNumber = 0;
    std::string ion; // the type symbol when it carries a charge ("Cl-"); the atom scatters as neutral
    double x = 0, y = 0, z = 0; // fractional
    double occupancy = 1;       // chemical occupancy, as written
    double uIso = 0;            // Å²
    // One unit of the last decimal each coordinate is written with (0.0001 for
    // "0.1250", 0 for a whole number): how far rounding may have moved the site.
    std::array<double, 3> coordinateUnits{};
};

// The atom sites of a block. Each atom's element comes from its type symbol, or
// from its label when the type is not given. Throws StructureError (without the
// file's name) naming the atom and the field for an unknown element, a value that
// is no finite number, a coordinate that is missing or unknown, an occupancy
// outside 0–1, a negative or absurd U or B; and when the block has no sites or
// more than `maxSites`. Unknown ('?') or inapplicable ('.') occupancies are full,
// and such U or B are 0.
std::vector<CifAtomSite> ReadCifAtomSites(gemmi::cif::Block& block, std::size_t maxSites);

} // namespace crystal
