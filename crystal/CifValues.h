#pragma once

#include <optional>
#include <string>

namespace gemmi::cif {
struct Block;
} // namespace gemmi::cif

namespace crystal {

// The value of a CIF item that may be given once, unquoted; nothing when the
// block lacks it or gives it as '?' or '.'. Throws StructureError when the block
// gives it more than once (as a loop of several rows).
std::optional<std::string> CifSingleValue(gemmi::cif::Block& block, const std::string& tag);

// A CIF number, also with its standard uncertainty ("5.4310(2)"); nothing for
// text that is no number, NaN or infinite.
std::optional<double> CifNumber(const std::string& text);

} // namespace crystal
