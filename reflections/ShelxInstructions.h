#pragma once

#include "reflections/ReflectionData.h"

#include <string>

namespace reflections {

// The SHELX instruction file that goes beside an HKLF 4 file: TITL, CELL with the
// wavelength, ZERR, LATT and SYMM from the space group, SFAC and UNIT, HKLF 4, END.
// Without a structure the cell is taken to hold carbon only, one atom for every
// AngstromCubedPerAtom of its volume.
std::string ShelxInstructionsText(const ReflectionData& data);

// The volume one non-hydrogen atom of an organic crystal takes, Å³.
inline constexpr double AngstromCubedPerAtom = 18.0;

} // namespace reflections
