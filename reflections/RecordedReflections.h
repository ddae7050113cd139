#pragma once

#include "crystal/ReciprocalLattice.h"
#include "reflections/DataSet.h"

#include <string>

namespace reflections {

// The data set's reflections as CSV, in lattice order: header
// "h,k,l,d,two_theta", d in ångström and two_theta the Bragg angle 2θ in degrees
// at the wavelength each was recorded at, and a column "intensity" (|F|², electrons²)
// when a structure sized the lattice. For a hidden crystal the h, k and l columns
// are left out and the rows run from the largest d down, since the lattice's order
// would tell the indices.
std::string RecordedReflectionsCsv(const crystal::ReciprocalLattice& lattice,
                                   const reflections::DataSet& dataSet, bool crystalHidden);

} // namespace reflections
