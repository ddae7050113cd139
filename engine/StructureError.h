#pragma once

#include <stdexcept>

namespace engine {

// A structure file that cannot be used; the message names the file and the problem.
class StructureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading a structure was stopped on request before it was done.
class StructureReadingStopped : public std::runtime_error {
public:
    StructureReadingStopped() : std::runtime_error("reading the structure was stopped") {}
};

} // namespace engine
