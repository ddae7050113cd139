// Peak resident memory of the default lattice and the 226 821-point lattice of a 60 Å
// cubic cell, each generated and exposed once: in the windows' simulation with its
// scene, and in ewaldlab-cli, which holds the laboratory alone. Prints them as JSON
// for the figures table.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Peak resident set of one run in kilobytes, or -1 when it failed.
long PeakKilobytes(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

} // namespace

int main() {
    const std::vector<std::string> exposed{"--seed", "1", "--generate", "--shutter", "open", "--omega", "30"};
    std::vector<std::string> large{"--cell", "60,60,60,90,90,90"};
    large.insert(large.end(), exposed.begin(), exposed.end());
    const auto peak = [](const char* program, const std::vector<std::string>& options) {
        std::vector<std::string> args{program};
        args.insert(args.end(), options.begin(), options.end());
        return PeakKilobytes(args);
    };
    const long peaks[] = {peak(SIMULATION_RUN, exposed), peak(SIMULATION_RUN, large),
                          peak(EWALDLAB_CLI, exposed), peak(EWALDLAB_CLI, large)};
    std::printf("{\"peak_kb_default\": %ld, \"peak_kb_large\": %ld, \"cli_peak_kb_default\": %ld, "
                "\"cli_peak_kb_large\": %ld}\n",
                peaks[0], peaks[1], peaks[2], peaks[3]);
    for (const long p : peaks)
        if (p <= 0) return 1;
    return 0;
}
