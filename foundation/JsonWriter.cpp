/*
 * Turns doubles and strings into JSON text, appended to the caller's string.
 */
#include "foundation/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace foundation {

JsonWriter& JsonWriter::Number(double v) {
    if (!std::isfinite(v)) return Raw("null");
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the conversion cannot run out of room.
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return Raw(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

JsonWriter& JsonWriter::String(std::string_view s) {
    Raw("\"");
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out_ += escaped;
        } else {
            out_ += c;
        }
    }
    return Raw("\"");
}

} // namespace foundation
