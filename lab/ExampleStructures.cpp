/*
 * Lists the example structures and turns an entry into a path on disk. ExamplePath starts from the
 * running program's folder, climbs until a prefix holds the examples folder, and appends the
 * entry's file name.
 */
#include "lab/ExampleStructures.h"

#include <algorithm>
#include <array>

namespace lab {
namespace {

// The names without extension must stay distinct, because FindExample returns the first match.
constexpr std::array Examples = {
    ExampleStructure{"Rock Salt, NaCl (F m -3 m)", "rock-salt.cif"},
    ExampleStructure{"Silicon (F d -3 m)", "silicon.cif"},
    ExampleStructure{"Sodium, Body-Centred (I m -3 m)", "sodium.cif"},
    ExampleStructure{"Naphthalene (P 1 21/a 1)", "naphthalene.cif"},
};

const std::filesystem::path ExamplesBelowPrefix = std::filesystem::path("share") / "ewaldlab" / "examples";

// The folder of the running program's file, links resolved, so a program
// started through a link finds the files installed beside the real one.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Where the link cannot be read, as on a system without /proc, the working directory stands
    // in.
    return error ? std::filesystem::current_path(error) : program.parent_path();
}

} // namespace

std::span<const ExampleStructure> ExampleStructures() {
    return Examples;
}

std::string ExampleName(const ExampleStructure& example) {
    return std::filesystem::path(example.file).stem().string();
}

const ExampleStructure* FindExample(std::string_view name) {
    const auto it = std::find_if(Examples.begin(), Examples.end(),
                                 [name](const ExampleStructure& e) { return ExampleName(e) == name; });
    return it == Examples.end() ? nullptr : &*it;
}

std::optional<std::filesystem::path> FindExamplesFolder(const std::filesystem::path& programFolder) {
    std::error_code error;
    // The search begins one level up: a program in /usr/bin tries /usr/share/ewaldlab/examples
    // first, then /share/ewaldlab/examples.
    for (std::filesystem::path prefix = programFolder.parent_path();; prefix = prefix.parent_path()) {
        const std::filesystem::path folder = prefix / ExamplesBelowPrefix;
        // With an error code the test returns false instead of throwing, so the climb goes on.
        if (std::filesystem::is_directory(folder, error)) return folder;
        // The root is its own parent, which ends the loop.
        if (prefix == prefix.parent_path()) return std::nullopt;
    }
}

std::string ExamplePath(const ExampleStructure& example) {
    const std::filesystem::path programFolder = ProgramFolder();
    const std::filesystem::path folder =
        FindExamplesFolder(programFolder).value_or(programFolder.parent_path() / ExamplesBelowPrefix);
    return (folder / example.file).string();
}

} // namespace lab
