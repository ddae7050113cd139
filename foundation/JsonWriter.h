#pragma once

#include <string>
#include <string_view>

namespace foundation {

// Appends JSON text to a string. The caller lays out the punctuation between
// items with Raw; numbers are written in the shortest form that reads back to
// the same double, so a value written and read again is the value it was.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    JsonWriter& Raw(std::string_view text) {
        out_.append(text);
        return *this;
    }
    JsonWriter& Key(std::string_view key) { return String(key).Raw(": "); }
    // null for an infinity or a NaN, which JSON cannot hold.
    JsonWriter& Number(double v);
    JsonWriter& Integer(long long v) { return Raw(std::to_string(v)); }
    JsonWriter& Bool(bool v) { return Raw(v ? "true" : "false"); }
    // Quotes, backslashes and control characters are escaped; other bytes pass as UTF-8.
    JsonWriter& String(std::string_view s);

private:
    std::string& out_;
};

} // namespace foundation
