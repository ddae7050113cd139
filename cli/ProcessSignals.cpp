/*
 * The handler only records the signal's number, which the run then polls through StopSignal().
 */
#include "cli/ProcessSignals.h"

#include <csignal>
#include <initializer_list>

namespace cli {
namespace {

// A volatile sig_atomic_t may be written in a handler while normal code reads it.
volatile std::sig_atomic_t stopSignal = 0;

void RememberStop(int signal) {
    stopSignal = signal;
}

} // namespace

void HandleProcessSignals() {
    struct sigaction stop {};
    stop.sa_handler = RememberStop;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = 0; // no SA_RESTART
    for (const int signal : {SIGINT, SIGTERM})
        sigaction(signal, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

int StopSignal() {
    return stopSignal;
}

} // namespace cli
