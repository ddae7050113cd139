#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lab {

// The teaching structures shipped with the program (Tools → Examples).
struct ExampleStructure {
    const char* caption; // the menu entry
    const char* file;    // in the examples folder
};

std::span<const ExampleStructure> ExampleStructures();
// The example's name on the command line: its file name without the extension ("rock-salt").
std::string ExampleName(const ExampleStructure& example);
// Null when no example has that name.
const ExampleStructure* FindExample(std::string_view name);

// The examples folder for a program in `programFolder`: share/ewaldlab/examples
// in the nearest folder above it that has one. An installed program finds the
// installed copy beside its bin folder; a program in the build tree finds the
// copy the build keeps at the top of that tree, however deep it sits.
std::optional<std::filesystem::path> FindExamplesFolder(const std::filesystem::path& programFolder);
// The example's file, found from the running program's folder. Where no examples
// folder is found, the path where an installed one would be, so that reading it
// fails with the file's name.
std::string ExamplePath(const ExampleStructure& example);

} // namespace lab
