#pragma once

#include <span>
#include <string>

namespace controllers {

// The teaching structures shipped with the program (Tools → Examples).
struct ExampleStructure {
    const char* caption; // the menu entry
    const char* file;    // in the examples folder
};

std::span<const ExampleStructure> ExampleStructures();
std::string ExamplePath(const ExampleStructure& example);

} // namespace controllers
