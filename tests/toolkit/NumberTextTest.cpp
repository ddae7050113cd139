/*
 * Checks that fixed-decimal text and the number parser agree, from the largest double down to
 * values that round to zero, and that the parser refuses loose input.
 */
#include "toolkit/NumericEditModel.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>

namespace {

using foundation::FormatFixed;
using foundation::ParseNumber;

std::optional<double> Parsed(const std::string& text) {
    double value = 0;
    if (!ParseNumber(text, value)) return std::nullopt;
    return value;
}

TEST(FormatFixed, WritesAnyFiniteNumberInFullAndReadsBackToIt) {
    for (const double value : {1e62, -1e61, 1e100, DBL_MAX, -DBL_MAX, 123.456, DBL_MIN}) {
        const std::string text = FormatFixed(value, 3);
        // The point and three decimals make 4: in "123.456", 7 - 3. DBL_MIN becomes "0.000", still
        // within the tolerance below.
        ASSERT_EQ(text.size() - text.find('.'), 4u) << text;
        const auto back = Parsed(text);
        ASSERT_TRUE(back) << text;
        EXPECT_NEAR(*back, value, 0.0005) << text;
    }
    EXPECT_EQ(FormatFixed(DBL_MAX, 0).size(), 309u);
}

TEST(FormatFixed, RoundsToItsDecimalsAndShowsNoSignOnZero) {
    EXPECT_EQ(FormatFixed(4.453, 2), "4.45");
    EXPECT_EQ(FormatFixed(-0.004, 2), "0.00");
    // The double nearest 0.05 lies just above it, so this is no tie.
    EXPECT_EQ(FormatFixed(0.05, 1), "0.1");
}

TEST(ParseNumber, TakesOneSignAndSurroundingBlanksOnly) {
    // strtod would take "nan", "inf" and "0x10"; here they must fail.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"5", 5},    {" 5\t", 5}, {"+5", 5},   {"-5", -5},  {"1e3", 1000}, {"+-1", {}},
        {"-+1", {}}, {"++1", {}}, {"--1", {}}, {"+", {}},   {"", {}},      {"  ", {}},
        {"5 5", {}}, {"1,5", {}}, {"nan", {}}, {"inf", {}}, {"1e999", {}}, {"0x10", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
