/*
 * Wraps gemmi's lookup and number parsing so that missing, unknown and unusable CIF values come
 * back as an empty optional.
 */
#include "crystal/CifValues.h"

#include "crystal/StructureError.h"

#include <gemmi/cifdoc.hpp>
#include <gemmi/numb.hpp>

#include <cmath>

namespace crystal {

std::optional<std::string> CifSingleValue(gemmi::cif::Block& block, const std::string& tag) {
    const gemmi::cif::Column column = block.find_values(tag);
    if (column.length() == 0) return std::nullopt;
    if (column.length() > 1)
        throw StructureError(tag + " is given " + std::to_string(column.length()) + " times, not once");
    const std::string& value = column.at(0);
    // Tested on the raw text, because once unquoted a quoted '?' would look like an unknown value.
    if (gemmi::cif::is_null(value)) return std::nullopt;
    return gemmi::cif::as_string(value);
}

std::optional<double> CifNumber(const std::string& text) {
    // as_number gives NaN for text that is no number.
    const double value = gemmi::cif::as_number(text);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace crystal
