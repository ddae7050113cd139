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
inline constexpr int ExitTerminated = 143;     // the same for SIGTERM

// Runs one command line: checks every option, acts on them in order, then
// writes the outputs, all or none. Errors go to `err` as one line.
// While it runs, the simulation's long work stops when `watch.stopRequested` says so.
int RunCommandLine(const std::vector<std::string>& args, const WorkWatch& watch, std::ostream& err);

// Writes the text `option` asks for (--help, --version, --example list) to standard
// output; when it cannot, says why in one line on `err`.
int WriteInformation(const std::string& option, const std::string& text, std::ostream& err);

} // namespace cli
