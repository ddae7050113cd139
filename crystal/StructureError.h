#pragma once

#include <stdexcept>

namespace crystal {

// A structure file that cannot be used; the message names the file and the problem.
class StructureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace crystal
