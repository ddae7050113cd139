#pragma once

#include "crystal/SpaceGroup.h"

#include <string>

namespace gemmi::cif {
struct Block;
} // namespace gemmi::cif

namespace crystal {

// The space group a CIF data block gives, with a note when its items disagree.
struct CifSymmetry {
    SpaceGroup group;
    // Empty, or what a less authoritative item named instead ("the symbol 'F d -3 m'
    // names F d -3 m:1"), for the structure's label and a warning.
    std::string note;
};

// Takes the group from the block's symmetry operators, else its Hall symbol,
// else its Hermann–Mauguin symbol, else its number: the operators are what CIF
// makes authoritative. A rhombohedral group named by symbol or number takes the
// setting whose axes `cell` has, so atoms and lattice use one setting. Throws
// StructureError (without the file's name) when the most authoritative item
// given names no group, or when none is given.
CifSymmetry ReadCifSymmetry(gemmi::cif::Block& block, const crystmath::UnitCell& cell);

} // namespace crystal
