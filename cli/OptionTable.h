#pragma once

#include "cli/CliOptions.h"

#include <span>
#include <string>

namespace cli {

class CliSession;

// One command-line option: its name, the form of its value (empty for a flag),
// its line of help, and what it does. `run` checks the value against the
// control it drives and, when `act` is true, acts as that control would;
// options that only shape the run (seed, outputs) have none.
struct CliOption {
    const char* name;
    const char* value;
    const char* help;
    void (*run)(CliSession& session, const Action& action, bool act);
};

std::span<const CliOption> CliOptions();
// Null when there is no such option.
const CliOption* FindOption(const std::string& name);
// The --help text: every option with its help, in the table's order.
std::string UsageText();

} // namespace cli
