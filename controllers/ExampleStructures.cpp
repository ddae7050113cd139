/*
 * Holds a fixed table of example crystal structures and builds the path of each one's file.
 */
#include "controllers/ExampleStructures.h"

#include <array>

namespace controllers {
namespace {

constexpr std::array Examples = {
    ExampleStructure{"Rock Salt, NaCl (F m -3 m)", "rock-salt.cif"},
    ExampleStructure{"Silicon (F d -3 m)", "silicon.cif"},
    ExampleStructure{"Sodium, Body-Centred (I m -3 m)", "sodium.cif"},
    ExampleStructure{"Naphthalene (P 1 21/a 1)", "naphthalene.cif"},
};

} // namespace

std::span<const ExampleStructure> ExampleStructures() {
    return Examples;
}

std::string ExamplePath(const ExampleStructure& example) {
    // The macro must be a string literal, since it is joined to "/" at compile time.
    return std::string(EWALD_EXAMPLES_DIR "/") + example.file;
}

} // namespace controllers
