// ewaldlab-cli: the simulator without a window, for scripted runs.
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/JsonReport.h"
#include "cli/OptionTable.h"
#include "cli/OutputFiles.h"
#include "engine/FloatingPointEnvironment.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    engine::SetFloatingPointEnvironment();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << cli::UsageText();
        return 0;
    }
    try {
        const cli::CommandLine line = cli::ParseCommandLine(args);
        cli::CliSession session(line.seed);
        // Every value is checked before the first action runs.
        for (const cli::Action& action : line.actions)
            session.Check(action);
        for (const cli::Action& action : line.actions)
            session.Apply(action);

        const simulator::Simulator& sim = session.Sim();
        cli::OutputFiles outputs;
        std::string report;
        if (line.jsonPath) {
            cli::WriteReport(sim, line.points, report);
            if (*line.jsonPath != "-") outputs.AddText("--json", *line.jsonPath, report);
        }
        if (line.framePath) {
            outputs.AddPng("--frame", *line.framePath, sim.Frame().UsedSquare());
        }
        outputs.CommitAll();
        if (line.jsonPath && *line.jsonPath == "-") std::cout << report << std::flush;
    } catch (const cli::UsageError& e) {
        std::cerr << "ewaldlab-cli: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
