// ewaldlab-cli: the simulator without a window, for scripted runs.
#include "cli/CliRun.h"
#include "cli/ProcessSignals.h"
#include "engine/FloatingPointEnvironment.h"

#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    engine::SetFloatingPointEnvironment();
    cli::HandleProcessSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))
        return cli::WriteHelp(args[0], std::cerr);
    cli::WorkWatch watch;
    watch.log = &std::cerr;
    watch.terminal = isatty(STDERR_FILENO) == 1;
    watch.stopRequested = [] { return cli::StopSignal() != 0; };
    const int status = cli::RunCommandLine(args, watch, std::cerr);
    return status == cli::ExitInterrupted && cli::StopSignal() == SIGTERM ? cli::ExitTerminated : status;
}
