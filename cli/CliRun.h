#pragma once

#include "cli/LongWork.h"

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// Exit statuses of ewaldlab-cli.
inline constexpr int ExitDone = 0;
inline constexpr int ExitBadInputOrOutput = 2; // also an output that could not be written
inline constexpr int ExitInterrupted = 130;    // as a shell reports a run ended by Ctrl-C

// Runs one command line: checks every option, acts on them in order, then
// writes the outputs, all or none. Errors go to `err` as one line.
int RunCommandLine(const std::vector<std::string>& args, const WorkWatch& watch, std::ostream& err);

} // namespace cli
