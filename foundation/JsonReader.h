#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace foundation {

// Text that is not the JSON a reader expected; what() says where and why, in one line.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A parsed JSON value. Objects keep their members in the order read. The
// accessors throw JsonError naming `path` ("source.wavelength") when the value
// is not of the type asked for, so a reader of a document states what it
// expects and gets one clear line for any mistake.
class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::vector<std::pair<std::string, JsonValue>>;

    JsonValue() = default;
    explicit JsonValue(bool b) : data_(b) {}
    explicit JsonValue(double n) : data_(n) {}
    explicit JsonValue(std::string s) : data_(std::move(s)) {}
    explicit JsonValue(Array a) : data_(std::move(a)) {}
    explicit JsonValue(Object o) : data_(std::move(o)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }

    bool AsBool(std::string_view path) const;
    double AsNumber(std::string_view path) const;
    // A number with no fraction within `min` … `max`.
    long long AsInteger(std::string_view path, long long min, long long max) const;
    const std::string& AsString(std::string_view path) const;
    const Array& AsArray(std::string_view path) const;
    const Object& AsObject(std::string_view path) const;

    // The member `key` of this object; a missing member is an error naming it.
    const JsonValue& Member(std::string_view path, std::string_view key) const;

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> data_;
};

struct JsonLimits {
    std::size_t maxDepth = 64;             // nested arrays and objects
    std::size_t maxStringBytes = 8u << 20; // one string, after unescaping
};

// Parses a whole JSON text (RFC 8259): one value, surrounded only by white space.
// Throws JsonError with the line and column of the first fault, also for a
// string or a nesting beyond `limits`.
JsonValue ParseJson(std::string_view text, const JsonLimits& limits = {});

} // namespace foundation
