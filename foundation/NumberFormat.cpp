#include "foundation/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace foundation {

std::string FormatFixed(double value, int decimals) {
    // Room for the largest double written out in full: a sign, 309 digits, the point and the decimals.
    std::string s(312 + static_cast<std::size_t>(std::max(decimals, 0)), '\0');
    const auto result =
        std::to_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed, decimals);
    s.resize(static_cast<std::size_t>(result.ptr - s.data()));
    // A value that rounds to zero is shown without a sign.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string FormatPlain(double value) {
    char buffer[400]; // the largest double in fixed notation has 309 digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

double ShownWithDecimals(double value, int decimals) {
    double shown = value;
    ParseNumber(FormatFixed(value, decimals), shown);
    return shown;
}

bool ParseNumber(const std::string& text, double& value) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // One sign at most: from_chars takes a '-' but not a '+', so "+-1" must not get past here.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
    double v = 0;
    const auto result = std::from_chars(begin, end, v);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(v)) return false;
    value = v;
    return true;
}

int RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(std::clamp(value, lo, hi)));
}

} // namespace foundation
