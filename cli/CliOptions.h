#pragma once

#include "foundation/Rgb.h"
#include "indexing/AnswerCheck.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// Bad input on the command line; what() names the option and what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One option as given, in order.
struct Action {
    std::string option; // e.g. "--omega"
    std::string value;  // empty for options without a value
};

struct CommandLine {
    std::optional<std::uint64_t> seed;
    std::vector<Action> actions;
    std::optional<std::string> jsonPath; // "-" for standard output
    std::optional<std::string> framePath;
    std::optional<std::string> reflectionsPath;
    std::optional<std::string> savePath; // the experiment file
    std::optional<std::string> hklPath;  // the .ins goes beside it
    std::optional<std::string> mtzPath;
    std::optional<std::string> imagesFolder;
    bool points = false;
    bool findCell = false;
    std::optional<std::string> answer; // as given to --answer
};

// Throws UsageError for an unknown option or a missing value.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Value readers: each throws UsageError naming `option` when the text is not
// of the form asked for (also for nan, inf and numbers that overflow).
int ReadInteger(const std::string& option, const std::string& text, int min, int max);
double ReadNumber(const std::string& option, const std::string& text);
std::vector<std::string> SplitList(const std::string& option, const std::string& text, std::size_t count);
bool ReadSwitch(const std::string& option, const std::string& text, const char* on, const char* off);
foundation::Rgb ReadColour(const std::string& option, const std::string& text);
// A cell of six numbers, with or without a Bravais lattice's symbol before them ("cF,5.64,…").
indexing::CellAnswer ReadAnswer(const std::string& option, const std::string& text);

} // namespace cli
