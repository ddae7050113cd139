/*
 * Checks the JSON reader from both sides: what it must take and what it must refuse. Numbers and
 * strings go through the writer and back, and a handwritten document covers the escapes and
 * spacing a person might use. The refusal tests compare the text of JsonError as well as its type,
 * so rewording a message in the reader means changing these tables too. The tests share no state;
 * each parses its own text.
 */
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using foundation::JsonError;
using foundation::JsonValue;
using foundation::ParseJson;

// Whatever double the writer writes, the reader reads back exactly, and strings survive
// every byte the writer escapes.
TEST(JsonReader, ReadsBackExactlyWhatTheWriterWrote) {
    // Chosen for where digits get lost: a float widened to double, the smallest subnormal, the
    // largest double, and an integer past 2^53, where the literal itself rounds to
    // 123456789012345680.
    const double numbers[] = {0.0,
                              -0.0,
                              0.1,
                              1.0 / 3.0,
                              0.7107,
                              static_cast<float>(0.3),
                              1e-300,
                              -4.9406564584124654e-324,
                              std::numeric_limits<double>::max(),
                              123456789012345678.0};
    for (const double n : numbers) {
        std::string text;
        foundation::JsonWriter(text).Number(n);
        const double read = ParseJson(text).AsNumber("n");
        EXPECT_EQ(read, n) << text;
        // 0.0 == -0.0 holds, so the comparison above would pass with the sign of zero lost; only
        // the sign bit shows it.
        EXPECT_EQ(std::signbit(read), std::signbit(n)) << text;
    }
    const std::string strings[] = {"",
                                   "plain",
                                   "quote \" and \\ backslash",
                                   "tab\tnew\nline\r\x01\x1f",
                                   "ångström Å⁻¹ 2θ",
                                   "data_x\n_cell_length_a 5.43(1)\n"};
    for (const std::string& s : strings) {
        std::string text;
        foundation::JsonWriter(text).String(s);
        EXPECT_EQ(ParseJson(text).AsString("s"), s) << text;
    }
}

TEST(JsonReader, ReadsNestingEscapesAndMembersByName) {
    const JsonValue v = ParseJson(R"( {"a": [1, -2.5e3, true, false, null],
        "b": {"c": "\u00e5\ud83d\ude00\/"}, "d": [] } )");
    const JsonValue::Array& a = v.Member("", "a").AsArray("a");
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].AsInteger("a[0]", -10, 10), 1);
    EXPECT_EQ(a[1].AsNumber("a[1]"), -2500.0);
    EXPECT_TRUE(a[2].AsBool("a[2]"));
    EXPECT_FALSE(a[3].AsBool("a[3]"));
    EXPECT_TRUE(a[4].IsNull());
    EXPECT_EQ(v.Member("", "b").Member("b", "c").AsString("b.c"), "\xC3\xA5\xF0\x9F\x98\x80/");
    EXPECT_TRUE(v.Member("", "d").AsArray("d").empty());
}

// Every fault is one line that says where and what, for a text of any shape.
TEST(JsonReader, RefusesWhatIsNotJsonWithWhereAndWhy) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "line 1, column 1: the text ends where a value was expected"},
        {"{\"a\": 1", "the text ends where '}' was expected"},
        {"[1, 2,]", "a value expected"},
        {"{\"a\": 1,}", "a member name expected"},
        {"{\"a\" 1}", "':' expected"},
        {"\"open", "the text ends inside a string"},
        {"01", "a number may not start with 0"},
        {"1.", "a digit expected"},
        {"-", "a value expected"},
        {"1e999", "a number out of range"},
        {"nul", "a value expected"},
        {"[1] 2", "more text after the end of the document"},
        {"\"\\x\"", "an unknown escape"},
        {"\"\\ud800\"", "a lone surrogate"},
        {"\"\\udc00\"", "a lone surrogate"},
        {"\"\\u12zz\"", "four hexadecimal digits expected"},
        {"\"\\u12\"", "the text ends inside an escape"},
        {"\"a\tb\"", "a control character inside a string"},
        {"\"\xC3\"", "text that is not UTF-8"},
        {"\"\xC0\xAF\"", "text that is not UTF-8"},
        {"\"\xED\xA0\x80\"", "text that is not UTF-8"},
        {"[\n\n  1 2]", "line 3, column 5: ']' expected"},
    };
    for (const auto& c : cases) {
        try {
            ParseJson(c.text);
            // Reached only when nothing was thrown; without it a wrongly accepted text would pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.text << " → " << e.what();
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        }
    }
}

TEST(JsonReader, RefusesNestingAndStringsBeyondItsLimits) {
    // Each limit is tried at its value and one past it. Four brackets around a number pass at
    // depth 4, so the number itself does not count as a level.
    const foundation::JsonLimits limits{.maxDepth = 4, .maxStringBytes = 10};
    EXPECT_NO_THROW(ParseJson("[[[[1]]]]", limits));
    EXPECT_THROW(ParseJson("[[[[[1]]]]]", limits), JsonError);
    EXPECT_NO_THROW(ParseJson("\"0123456789\"", limits));
    EXPECT_THROW(ParseJson("\"0123456789a\"", limits), JsonError);
    // Deep nesting within the default limit's reach never exhausts the stack.
    EXPECT_THROW(ParseJson(std::string(100000, '[')), JsonError);
}

TEST(JsonReader, AccessorsNameTheFieldThatIsWrong) {
    const JsonValue v = ParseJson(R"({"n": 1.5, "s": "x", "big": 1e20})");
    // Turns the outcome of a read into text, so a read that wrongly succeeds shows up as
    // "accepted" in the comparison.
    const auto message = [](auto read) {
        try {
            read();
        } catch (const JsonError& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_EQ(message([&] { v.Member("", "missing"); }), "\"missing\" is missing");
    // The message carries the name given to the accessor, not the one looked up: member "s" is
    // reported as "top.s".
    EXPECT_EQ(message([&] { v.Member("", "s").AsNumber("top.s"); }), "\"top.s\" should be a number");
    EXPECT_EQ(message([&] { v.Member("", "n").AsString("n"); }), "\"n\" should be a string");
    EXPECT_EQ(message([&] { v.Member("", "n").AsInteger("n", 0, 9); }),
              "\"n\" should be a whole number within 0 … 9");
    // 1e20 is whole but too large for a 64-bit integer; converting it before checking the range
    // would be undefined behaviour.
    EXPECT_EQ(message([&] { v.Member("", "big").AsInteger("big", 0, 9); }),
              "\"big\" should be a whole number within 0 … 9");
    EXPECT_EQ(message([&] { v.AsArray(""); }), "the document should be a list");
}

} // namespace
