// ewaldlab-cli: the simulator without a window, for scripted runs.
#include "cli/CliRun.h"
#include "cli/OptionTable.h"
#include "engine/FloatingPointEnvironment.h"

#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

} // namespace

int main(int argc, char** argv) {
    engine::SetFloatingPointEnvironment();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << cli::UsageText();
        return std::cout.flush() ? cli::ExitDone : cli::ExitBadInputOrOutput;
    }
    // Ctrl-C ends the run between two steps, before any output is written.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    cli::WorkWatch watch;
    watch.log = &std::cerr;
    watch.terminal = isatty(STDERR_FILENO) == 1;
    watch.stopRequested = [] { return stopRequested != 0; };
    return cli::RunCommandLine(args, watch, std::cerr);
}
