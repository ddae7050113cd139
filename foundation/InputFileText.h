#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace foundation {

// Why a file the user named could not be read, without the file's name.
class InputFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a file the user named. Only a regular file of at most `maxBytes`
// is read, so a device, a FIFO or a huge file is refused at once. Throws
// InputFileError saying which problem it met (no such file, a folder, a loop of
// links, "this is a FIFO, not <kind>", …).
std::string ReadInputFileText(const std::string& path, std::size_t maxBytes, const std::string& kind);

} // namespace foundation
