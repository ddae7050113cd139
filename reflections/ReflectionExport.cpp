/*
 * Turns a reflection data set into paths paired with file contents in memory; nothing here writes
 * to disk. The ending of the requested path picks the format: ".mtz" gives one file, and anything
 * else gives a SHELX pair whose second path is derived from the first. The export functions do not
 * consult the refusal check themselves, so a caller has to ask for it beforehand.
 */
#include "reflections/ReflectionExport.h"

#include "reflections/HklfFile.h"
#include "reflections/MtzFile.h"
#include "reflections/ShelxInstructions.h"

#include <algorithm>
#include <cctype>

namespace reflections {
namespace {

bool EndsWithIgnoringCase(const std::string& text, const std::string& ending) {
    // The size test has to come first: std::equal walks ending.size() characters back from the end
    // of text and would run past the start of a shorter one.
    return text.size() >= ending.size() &&
           std::equal(ending.rbegin(), ending.rend(), text.rbegin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

std::string InstructionsPathBeside(const std::string& hklPath) {
    // Four is the length of ".hkl", so "Run.HKL" gives "Run.ins" and "run.txt" gives
    // "run.txt.ins".
    const std::string stem =
        EndsWithIgnoringCase(hklPath, ".hkl") ? hklPath.substr(0, hklPath.size() - 4) : hklPath;
    return stem + ".ins";
}

std::optional<std::string> ReflectionExportRefusal(const reflections::ReflectionData& data,
                                                   bool crystalHidden) {
    if (crystalHidden)
        return "the crystal is hidden, and reflection files list every reflection's h k l and the cell, "
               "which is the answer to find; uncheck \"Hide Crystal\" in \"Define Crystal\" to write them";
    if (data.reflections.empty()) return "the data set holds no reflection with a measured intensity";
    return std::nullopt;
}

std::vector<ExportFile> ShelxExport(const reflections::ReflectionData& data, const std::string& hklPath) {
    return {{hklPath, reflections::HklfText(data.reflections)},
            {InstructionsPathBeside(hklPath), reflections::ShelxInstructionsText(data)}};
}

ExportFile MtzExport(const reflections::ReflectionData& data, const std::string& path) {
    return {path, reflections::MtzFileBytes(data)};
}

std::vector<ExportFile> ExportForFileName(const reflections::ReflectionData& data, const std::string& path) {
    if (EndsWithIgnoringCase(path, ".mtz")) return {MtzExport(data, path)};
    return ShelxExport(data, path);
}

} // namespace reflections
