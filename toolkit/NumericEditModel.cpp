/*
 * Keeps number fields as text and parses that text whenever a value is asked for, so the shown and
 * the used number cannot drift apart. Typed and programmatic changes both go through SetText,
 * which refreshes the widget before it runs handlers. Leaving a field is where its limits come in:
 * the numeric field only reports a value outside them, while the spin field changes it.
 */
#include "toolkit/NumericEditModel.h"

#include "foundation/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>

namespace toolkit {

std::string RangeMessage(const NumericEditModel& field, const char* unit) {
    return "Enter a value from " + foundation::FormatPlain(field.MinValue()) + " to " +
           foundation::FormatPlain(field.MaxValue()) + " " + unit + ".";
}

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid floating point value") {}

std::string FormatReadout(double value) {
    std::string s = foundation::FormatFixed(value, 1);
    const char* point = std::localeconv()->decimal_point;
    // Only the first byte of the locale's separator is used; with a comma, 3.14 reads 3,1.
    if (point && *point && *point != '.') std::replace(s.begin(), s.end(), '.', *point);
    return s;
}

NumericEditModel::NumericEditModel(int decimals, double minValue, double maxValue, double value)
    : decimals_(decimals), min_(minValue), max_(maxValue), text_(foundation::FormatFixed(value, decimals)) {}

void NumericEditModel::SetText(std::string text) {
    // Compared before the move, which leaves `text` unspecified.
    const bool changed = text != text_;
    text_ = std::move(text);
    Refresh();
    if (changed) onTextChange_.Emit();
}

double NumericEditModel::Value() const {
    double v = 0;
    if (!foundation::ParseNumber(text_, v)) throw ConversionError(text_);
    return v;
}

void NumericEditModel::SetValue(double value) {
    SetText(foundation::FormatFixed(value, decimals_));
}

double NumericEditModel::Shown(double value) const {
    return foundation::ShownWithDecimals(value, decimals_);
}

void NumericEditModel::Leave() {
    // The field shows what it holds with its own count of decimals.
    SetValue(Value());
    if (!InRange(Value())) onInvalidEntry_.Emit();
    onExit_.Emit();
}

bool NumericEditModel::InRange(double value) const {
    double shown = 0;
    // A value whose formatted text does not parse passes only where equal bounds switch the check
    // off.
    if (!foundation::ParseNumber(foundation::FormatFixed(value, decimals_), shown)) return min_ == max_;
    return min_ == max_ || (min_ <= shown && shown <= max_);
}

SpinEditModel::SpinEditModel(int min, int max, int value)
    : min_(min), max_(max), text_(std::to_string(value)) {}

double SpinEditModel::Value() const {
    double v = 0;
    if (!foundation::ParseNumber(text_, v)) throw ConversionError(text_);
    return v;
}

void SpinEditModel::SetText(std::string text) {
    text_ = std::move(text);
    Refresh();
    // Runs even when the text is the same, unlike NumericEditModel::SetText.
    onChange_.Emit();
}

void SpinEditModel::SetValue(int value) {
    SetText(std::to_string(value));
}

void SpinEditModel::Leave() {
    double v = 0;
    if (!foundation::ParseNumber(text_, v)) v = min_;
    const double clamped = std::clamp(v, static_cast<double>(min_), static_cast<double>(max_));
    // A number within the range, even a fraction such as 2.5, keeps its text and runs no handler.
    if (clamped != v) SetValue(static_cast<int>(clamped));
}

void NumericEditModel::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    Refresh();
}

} // namespace toolkit
