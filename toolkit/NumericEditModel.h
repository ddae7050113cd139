#pragma once

#include "foundation/NumberFormat.h"
#include "toolkit/ControlModels.h"

#include <stdexcept>

namespace toolkit {

// Text that does not read as a number; what() is the standard conversion message.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& text);
};

// A numeric field: shows its number with a fixed count of decimals, and its
// value is the number its text shows, so every reader gets the shown number.
class NumericEditModel : public ControlModel {
public:
    NumericEditModel(int decimals, double minValue, double maxValue, double value);

    int Decimals() const { return decimals_; }
    double MinValue() const { return min_; }
    double MaxValue() const { return max_; }
    const std::string& Text() const { return text_; }
    // What the user typed.
    void SetText(std::string text);
    // The number the text shows; throws ConversionError when it shows none.
    double Value() const;
    void SetValue(double value);
    // The number the field would show for `value`: `value` with the field's decimals.
    double Shown(double value) const;
    // The field loses the focus: the text is shown again with the field's
    // decimals; when MinValue and MaxValue differ, a value
    // outside them runs the invalid-entry handler, then the exit handler runs.
    // Throws ConversionError when the text shows no number.
    void Leave();
    // Whether leaving the field with `value` raises no invalid entry: shown with the
    // field's decimals it lies within MinValue..MaxValue, or those are equal.
    bool InRange(double value) const;
    void OnExit(std::function<void()> handler) { onExit_.Connect(std::move(handler)); }
    void OnInvalidEntry(std::function<void()> handler) { onInvalidEntry_.Connect(std::move(handler)); }
    // Runs whenever the text changes, typed or set.
    void OnTextChange(std::function<void()> handler) { onTextChange_.Connect(std::move(handler)); }
    // A read-out the user reads and may select, but does not type into.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

private:
    bool readOnly_ = false;
    int decimals_;
    double min_, max_;
    std::string text_;
    foundation::Signal<> onExit_;
    foundation::Signal<> onInvalidEntry_;
    foundation::Signal<> onTextChange_;
};

// A whole-number spin field: every change of its value or text runs the change
// handler; leaving it brings a value outside the range to the nearer bound.
class SpinEditModel : public ControlModel {
public:
    SpinEditModel(int min, int max, int value);
    int Min() const { return min_; }
    int Max() const { return max_; }
    const std::string& Text() const { return text_; }
    // The number the text shows; throws ConversionError when it shows none.
    double Value() const;
    void SetText(std::string text);
    void SetValue(int value);
    void Leave();
    void OnChange(std::function<void()> handler) { onChange_.Connect(std::move(handler)); }

private:
    int min_, max_;
    std::string text_;
    foundation::Signal<> onChange_;
};

// A read-out: one decimal, the user's decimal separator, "-" for negative values.
std::string FormatReadout(double value);

// "Enter a value from MIN to MAX UNIT.": the warning for a number outside the field's range.
std::string RangeMessage(const NumericEditModel& field, const char* unit);

} // namespace toolkit
