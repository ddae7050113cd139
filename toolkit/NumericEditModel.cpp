#include "toolkit/NumericEditModel.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>

namespace toolkit {

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid floating point value") {}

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

std::string FormatReadout(double value) {
    std::string s = FormatFixed(value, 1);
    const char* point = std::localeconv()->decimal_point;
    if (point && *point && *point != '.') std::replace(s.begin(), s.end(), '.', *point);
    return s;
}

NumericEditModel::NumericEditModel(int decimals, double minValue, double maxValue, double value)
    : decimals_(decimals), min_(minValue), max_(maxValue), text_(FormatFixed(value, decimals)) {}

void NumericEditModel::SetText(std::string text) {
    const bool changed = text != text_;
    text_ = std::move(text);
    Refresh();
    if (changed) onTextChange_.Emit();
}

double NumericEditModel::Value() const {
    double v = 0;
    if (!ParseNumber(text_, v)) throw ConversionError(text_);
    return v;
}

void NumericEditModel::SetValue(double value) {
    SetText(FormatFixed(value, decimals_));
}

double NumericEditModel::Shown(double value) const {
    double shown = value;
    ParseNumber(FormatFixed(value, decimals_), shown);
    return shown;
}

void NumericEditModel::Leave() {
    // The field shows what it holds with its own count of decimals.
    SetValue(Value());
    if (!InRange(Value())) onInvalidEntry_.Emit();
    onExit_.Emit();
}

bool NumericEditModel::InRange(double value) const {
    double shown = 0;
    if (!ParseNumber(FormatFixed(value, decimals_), shown)) return min_ == max_;
    return min_ == max_ || (min_ <= shown && shown <= max_);
}

SpinEditModel::SpinEditModel(int min, int max, int value)
    : min_(min), max_(max), text_(std::to_string(value)) {}

double SpinEditModel::Value() const {
    double v = 0;
    if (!ParseNumber(text_, v)) throw ConversionError(text_);
    return v;
}

void SpinEditModel::SetText(std::string text) {
    text_ = std::move(text);
    Refresh();
    onChange_.Emit();
}

void SpinEditModel::SetValue(int value) {
    SetText(std::to_string(value));
}

void SpinEditModel::Leave() {
    double v = 0;
    if (!ParseNumber(text_, v)) v = min_;
    const double clamped = std::clamp(v, static_cast<double>(min_), static_cast<double>(max_));
    if (clamped != v) SetValue(static_cast<int>(clamped));
}

int RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(std::clamp(value, lo, hi)));
}

void NumericEditModel::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    Refresh();
}

} // namespace toolkit
