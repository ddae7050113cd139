// ewaldlab-cli: the simulator without a window, for scripted runs.
#include "cli/CliRun.h"
#include "cli/OptionTable.h"
#include "cli/ProcessSignals.h"
#include "ewaldlab/Product.h"
#include "foundation/FloatingPointEnvironment.h"
#include "lab/ExampleStructures.h"

#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The text asked for by a command line that only asks for information, or nothing.
std::optional<std::string> Information(const std::vector<std::string>& args) {
    // Each request must be the whole command line: `--help` beside another argument gives nothing
    // here, and the arguments go on to RunCommandLine.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return cli::UsageText();
    if (args.size() == 1 && args[0] == "--version")
        return std::string("ewaldlab-cli ") + ewaldlab::Version + "\n";
    if (args.size() == 2 && args[0] == "--example" && args[1] == "list") {
        std::string names;
        for (const lab::ExampleStructure& example : lab::ExampleStructures())
            names += lab::ExampleName(example) + "\n";
        return names;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    foundation::SetFloatingPointEnvironment();
    // Set up before anything is written, so that a closed pipe is already a failed write for the
    // information texts too.
    cli::HandleProcessSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::optional<std::string> text = Information(args))
        return cli::WriteInformation(args[0], *text, std::cerr);
    cli::WorkWatch watch;
    watch.log = &std::cerr;
    // isatty gives 1 only for a terminal, so this is false when standard error goes to a file or a
    // pipe.
    watch.terminal = isatty(STDERR_FILENO) == 1;
    watch.stopRequested = [] { return cli::StopSignal() != 0; };
    const int status = cli::RunCommandLine(args, watch, std::cerr);
    // An interrupted run has one status whichever signal came; the signal itself then tells them
    // apart, so SIGTERM ends with ExitTerminated and SIGINT keeps ExitInterrupted.
    return status == cli::ExitInterrupted && cli::StopSignal() == SIGTERM ? cli::ExitTerminated : status;
}
