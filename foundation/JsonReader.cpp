/*
 * Parses JSON text by recursive descent into a tree of JsonValue, which callers then read through
 * accessors that check the type. Parsing errors give a line and column, found from the parser's
 * position. Accessor errors give instead the path that the caller passes in, since the tree keeps
 * no positions. Both kinds are thrown as JsonError.
 */
#include "foundation/JsonReader.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace foundation {
namespace {

// An empty path stands for the root value.
std::string Named(std::string_view path) {
    return path.empty() ? std::string("the document") : "\"" + std::string(path) + "\"";
}

// The expected text completes "should be …". As this never returns, the accessors can end with it
// and need no return value.
[[noreturn]] void WrongType(std::string_view path, const char* expected) {
    throw JsonError(Named(path) + " should be " + expected);
}

// All methods share the cursor pos_ and leave it just past what they have read, so each can rely
// on where the last one stopped. The text and the limits are only referred to, not copied, and
// must outlive the parser.
class Parser {
public:
    Parser(std::string_view text, const JsonLimits& limits) : text_(text), limits_(limits) {}

    JsonValue Document() {
        SkipSpace();
        JsonValue value = Value(0);
        SkipSpace();
        // Value stops at the end of the first value, so without this test a text such as "1 2"
        // would pass as 1.
        if (pos_ != text_.size()) Fail("more text after the end of the document");
        return value;
    }

private:
    // Must be called with pos_ at the offending place. The lines are counted again from the start,
    // which costs time only on failure. Columns count bytes, so a two-byte character moves the
    // column by 2.
    [[noreturn]] void Fail(const std::string& why) const {
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw JsonError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + why);
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches none of the characters that callers look for, so they can
    // compare without testing for the end first.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++pos_;
    }

    void Expect(char c) {
        if (AtEnd()) Fail(std::string("the text ends where '") + c + "' was expected");
        if (Peek() != c) Fail(std::string("'") + c + "' expected");
        ++pos_;
    }

    void Word(std::string_view word) {
        // Near the end substr gives a shorter piece, which compares unequal, so "tru" fails here.
        // What follows the word is left to the caller: in "truex" the x is refused there.
        if (text_.substr(pos_, word.size()) != word) Fail("a value expected");
        pos_ += word.size();
    }

    // Expects the space before the value to be skipped already. The depth is that of the enclosing
    // list or object, 0 for the document. A character that starts no other value goes to Number,
    // which reports it.
    JsonValue Value(std::size_t depth) {
        if (AtEnd()) Fail("the text ends where a value was expected");
        switch (Peek()) {
        case '{':
            return Object(depth + 1);
        case '[':
            return Array(depth + 1);
        case '"':
            return JsonValue(String());
        case 't':
            Word("true");
            return JsonValue(true);
        case 'f':
            Word("false");
            return JsonValue(false);
        case 'n':
            Word("null");
            return JsonValue();
        default:
            return JsonValue(Number());
        }
    }

    // Value, Object and Array call each other, so this limit also bounds the use of the stack.
    // With a limit of 2, "[[1]]" passes and "[[[1]]]" fails.
    void CheckDepth(std::size_t depth) const {
        if (depth > limits_.maxDepth) Fail("nested more than " + std::to_string(limits_.maxDepth) + " deep");
    }

    // Members are kept in the order of the text, and a repeated name is stored again rather than
    // replaced; Member then finds the first.
    JsonValue Object(std::size_t depth) {
        CheckDepth(depth);
        Expect('{');
        JsonValue::Object members;
        SkipSpace();
        if (Peek() == '}') {
            ++pos_;
            return JsonValue(std::move(members));
        }
        for (;;) {
            SkipSpace();
            // A comma leads back here, so a name must follow it and {"a":1,} is refused.
            if (Peek() != '"') Fail(AtEnd() ? "the text ends inside an object" : "a member name expected");
            std::string key = String();
            SkipSpace();
            Expect(':');
            SkipSpace();
            members.emplace_back(std::move(key), Value(depth));
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            Expect('}');
            return JsonValue(std::move(members));
        }
    }

    JsonValue Array(std::size_t depth) {
        CheckDepth(depth);
        Expect('[');
        JsonValue::Array items;
        SkipSpace();
        // The empty list is settled before the loop, because inside it an item is required: "[1,]"
        // fails when Value meets the bracket.
        if (Peek() == ']') {
            ++pos_;
            return JsonValue(std::move(items));
        }
        for (;;) {
            SkipSpace();
            items.push_back(Value(depth));
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            Expect(']');
            return JsonValue(std::move(items));
        }
    }

    // Checks the form by hand before converting, since from_chars also takes forms that JSON
    // forbids, such as "1." or "inf".
    double Number() {
        const std::size_t start = pos_;
        if (Peek() == '-') ++pos_;
        // The cast matters because isdigit is undefined for negative values, which bytes from 0x80
        // up become where char is signed.
        if (!std::isdigit(static_cast<unsigned char>(Peek()))) Fail("a value expected");
        // Refuses "01", and "-01" too as the sign is already passed, but lets "0" and "0.5"
        // through.
        if (Peek() == '0' && pos_ + 1 < text_.size() &&
            std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))
            Fail("a number may not start with 0");
        const auto digits = [this] {
            const std::size_t from = pos_;
            while (std::isdigit(static_cast<unsigned char>(Peek())))
                ++pos_;
            // At least one digit is needed in each part, so "1." and "1e+" end here.
            if (pos_ == from) Fail("a digit expected");
        };
        digits();
        if (Peek() == '.') {
            ++pos_;
            digits();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            digits();
        }
        double value = 0;
        const auto r = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        if (r.ec != std::errc() || !std::isfinite(value)) {
            // Goes back so that the message points at the first character of the number, as for
            // 1e999.
            pos_ = start;
            Fail("a number out of range");
        }
        return value;
    }

    unsigned HexQuad() {
        // pos_ never passes the end of the text, so the subtraction cannot wrap around.
        if (text_.size() - pos_ < 4) Fail("the text ends inside an escape");
        unsigned value = 0;
        const auto r = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
        // from_chars stops quietly at the first character that is no hexadecimal digit; for "12G4"
        // it stops after two, which only the end pointer shows.
        if (r.ptr != text_.data() + pos_ + 4) Fail("four hexadecimal digits expected after \\u");
        pos_ += 4;
        return value;
    }

    // Splits the code into groups of six bits, the lead byte taking what remains. 0xE9 becomes
    // 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29). Escape passes no surrogates and nothing above
    // 0x10FFFF.
    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Entered with pos_ just past the backslash.
    void Escape(std::string& out) {
        if (AtEnd()) Fail("the text ends inside an escape");
        const char c = text_[pos_++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return;
        case 'b':
            out += '\b';
            return;
        case 'f':
            out += '\f';
            return;
        case 'n':
            out += '\n';
            return;
        case 'r':
            out += '\r';
            return;
        case 't':
            out += '\t';
            return;
        case 'u':
            break;
        default:
            // Steps back onto the unknown character so that the error points at it.
            --pos_;
            Fail("an unknown escape");
        }
        unsigned code = HexQuad();
        if (code >= 0xD800 && code < 0xDC00) {
            if (text_.substr(pos_, 2) != "\\u") Fail("a lone surrogate");
            pos_ += 2;
            const unsigned low = HexQuad();
            if (low < 0xDC00 || low >= 0xE000) Fail("a lone surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code < 0xE000) {
            Fail("a lone surrogate");
        }
        AppendUtf8(out, code);
    }

    // The length of the UTF-8 sequence at pos_, or 0 when it is not one.
    std::size_t Utf8Length() const {
        const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(text_[pos_ + i]); };
        const unsigned char lead = byte(0);
        std::size_t length = 0;
        unsigned code = 0;
        // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin an overlong one,
        // and leads above 0xF4 would pass 0x10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return 0;
        }
        // Must come before the loop, which would otherwise read past the end of the text.
        if (text_.size() - pos_ < length) return 0;
        for (std::size_t i = 1; i < length; ++i) {
            if ((byte(i) & 0xC0) != 0x80) return 0;
            code = (code << 6) | (byte(i) & 0x3F);
        }
        // Two-byte sequences need no test here, as a lead of 0xC2 already gives at least 0x80. The
        // bytes E0 80 80 would spell 0 in three bytes and are refused.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        const bool surrogate = code >= 0xD800 && code < 0xE000;
        return overlong || surrogate || code > 0x10FFFF ? 0 : length;
    }

    // Reads member names as well as string values, and returns them with the escapes resolved.
    std::string String() {
        Expect('"');
        std::string out;
        for (;;) {
            if (AtEnd()) Fail("the text ends inside a string");
            if (out.size() > limits_.maxStringBytes)
                Fail("a string longer than " + std::to_string(limits_.maxStringBytes) + " bytes");
            const unsigned char c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (c == '\\') {
                ++pos_;
                Escape(out);
            } else if (c < 0x20) {
                Fail("a control character inside a string");
            } else if (c < 0x80) {
                out += static_cast<char>(c);
                ++pos_;
            } else {
                const std::size_t length = Utf8Length();
                if (length == 0) Fail("text that is not UTF-8");
                out.append(text_.substr(pos_, length));
                pos_ += length;
            }
        }
    }

    std::string_view text_;
    const JsonLimits& limits_;
    std::size_t pos_ = 0;
};

} // namespace

bool JsonValue::AsBool(std::string_view path) const {
    if (const bool* b = std::get_if<bool>(&data_)) return *b;
    WrongType(path, "true or false");
}

double JsonValue::AsNumber(std::string_view path) const {
    if (const double* n = std::get_if<double>(&data_)) return *n;
    WrongType(path, "a number");
}

// Numbers are held as double, so 5, 5.0 and 5e0 are all accepted and 5.5 is refused.
long long JsonValue::AsInteger(std::string_view path, long long min, long long max) const {
    const double n = AsNumber(path);
    if (n != std::floor(n) || n < static_cast<double>(min) || n > static_cast<double>(max))
        throw JsonError(Named(path) + " should be a whole number within " + std::to_string(min) + " … " +
                        std::to_string(max));
    return static_cast<long long>(n);
}

// The reference points into this value and lasts no longer than it does; the same holds for
// AsArray, AsObject and Member.
const std::string& JsonValue::AsString(std::string_view path) const {
    if (const std::string* s = std::get_if<std::string>(&data_)) return *s;
    WrongType(path, "a string");
}

const JsonValue::Array& JsonValue::AsArray(std::string_view path) const {
    if (const Array* a = std::get_if<Array>(&data_)) return *a;
    WrongType(path, "a list");
}

const JsonValue::Object& JsonValue::AsObject(std::string_view path) const {
    if (const Object* o = std::get_if<Object>(&data_)) return *o;
    WrongType(path, "an object");
}

// The path serves only the messages, while the search looks for key directly in this object. With
// path "a" and key "b" a missing member is reported as "a.b", but if this value is no object the
// error names "a".
const JsonValue& JsonValue::Member(std::string_view path, std::string_view key) const {
    const std::string where = path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
    for (const auto& [name, value] : AsObject(path))
        if (name == key) return value;
    throw JsonError(Named(where) + " is missing");
}

JsonValue ParseJson(std::string_view text, const JsonLimits& limits) {
    // The parser lives only for this call. The strings in the result are copies, so the tree does
    // not depend on the text afterwards.
    return Parser(text, limits).Document();
}

} // namespace foundation
