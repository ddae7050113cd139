#pragma once

#include <cstddef>
#include <string>

namespace crystal {

// Structure files larger than this are refused before they are read.
inline constexpr std::size_t MaxStructureFileBytes = 50u * 1000u * 1000u;

// The bytes of a structure file. Only a regular file of at most
// MaxStructureFileBytes is read, so a device, a FIFO or a huge file is refused
// at once. Throws StructureError saying which problem it met (no such file, a
// folder, a loop of links, …), without the file's name.
std::string ReadStructureFileText(const std::string& path);

} // namespace crystal
