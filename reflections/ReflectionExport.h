#pragma once

#include "reflections/ReflectionData.h"

#include <optional>
#include <string>
#include <vector>

namespace reflections {

// One file of an export of reflection data: where it goes and its bytes.
struct ExportFile {
    std::string path;
    std::string content;
};

// The SHELX instruction file that goes beside an HKLF 4 file: "data.hkl" gives
// "data.ins"; a name that does not end in ".hkl" gets ".ins" added.
std::string InstructionsPathBeside(const std::string& hklPath);

// Why the data cannot be exported: the crystal is hidden, and the files would give away
// every reflection's h k l and the cell; or no reflection of the data set has a measured intensity.
std::optional<std::string> ReflectionExportRefusal(const reflections::ReflectionData& data,
                                                   bool crystalHidden);

// The HKLF 4 file at `hklPath` and the instruction file beside it.
std::vector<ExportFile> ShelxExport(const reflections::ReflectionData& data, const std::string& hklPath);
// The merged MTZ file at `path`.
ExportFile MtzExport(const reflections::ReflectionData& data, const std::string& path);
// The export a file name asks for: MTZ for a name ending in ".mtz", SHELX otherwise.
std::vector<ExportFile> ExportForFileName(const reflections::ReflectionData& data, const std::string& path);

} // namespace reflections
