#pragma once

#include <cstddef>
#include <string>

namespace foundation {

// The start of a text given by the user or a file, short enough to quote in a
// one-line message: at most `limit` characters, then "…" when it was cut.
inline std::string Excerpt(const std::string& text, std::size_t limit = 40) {
    if (text.size() <= limit) return text;
    std::size_t cut = limit;
    // Not inside a UTF-8 sequence: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "…";
}

// The excerpt in single quotes: 'P 21/c'.
inline std::string QuotedExcerpt(const std::string& text) {
    std::string quoted(1, '\'');
    quoted += Excerpt(text);
    quoted += '\'';
    return quoted;
}

} // namespace foundation
