// The windows' simulation without a window, its scene included, set up by command-line
// actions and then ended: the memory probe measures the program a student runs.
// Usage: bench_simulation_run [OPTION]...   (the options that act, as ewaldlab-cli takes them)
#include "bench/ScriptedSimulator.h"
#include "cli/CliOptions.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    try {
        const cli::CommandLine line = cli::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        bench::ScriptedSimulator scripted(line.actions);
    } catch (const cli::UsageError& e) {
        std::fprintf(stderr, "bench_simulation_run: %s\n", e.what());
        return 2;
    }
    return 0;
}
