// Peak resident memory of two headless runs of the simulator: the default
// lattice and the 226 821-point lattice of a 60 Å cubic cell, each generated and
// exposed once. Prints them as JSON for the figures table.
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
    const std::string cli = EWALDLAB_CLI;
    const long small =
        PeakKilobytes({cli, "--seed", "1", "--generate", "--shutter", "open", "--omega", "30"});
    const long large = PeakKilobytes({cli, "--seed", "1", "--cell", "60,60,60,90,90,90", "--generate",
                                      "--shutter", "open", "--omega", "30"});
    std::printf("{\"peak_kb_default\": %ld, \"peak_kb_large\": %ld}\n", small, large);
    return small > 0 && large > 0 ? 0 : 1;
}
