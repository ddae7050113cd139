#pragma once

#include "reflections/ReflectionData.h"

#include <string>

namespace reflections {

// A merged MTZ file, as bytes: columns H K L IMEAN SIGIMEAN, the measurements
// merged under the Laue group of the data's space group and put in its
// reciprocal asymmetric unit, with the cell, the group, the wavelength and a
// dataset named after the data. Throws std::runtime_error when the file cannot be made.
std::string MtzFileBytes(const ReflectionData& data);

} // namespace reflections
