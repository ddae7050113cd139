#pragma once

#include <functional>

// Long work in the simulation (a generation, a classification, an expansion)
// can be stopped part-way by whoever runs it, without the simulation knowing
// who asks or why: the command line stops on Ctrl-C or SIGTERM, a test on a
// condition it drives. Long loops call ThrowIfStopRequested() now and then;
// with no check installed that is a load and a branch.
namespace foundation {

// Thrown out of long work that was asked to stop; the work is left undone. It is
// no std::exception on purpose: a handler that turns every std::exception into a
// message (a file that cannot be read) must not swallow it.
class WorkStopped {};

// While it lives, every ThrowIfStopRequested() asks `stopRequested`. Scopes
// nest: the innermost one is asked (an empty check leaves the one before), and
// the one before comes back when it ends.
class StopCheckScope {
public:
    explicit StopCheckScope(std::function<bool()> stopRequested);
    ~StopCheckScope();
    StopCheckScope(const StopCheckScope&) = delete;
    StopCheckScope& operator=(const StopCheckScope&) = delete;

private:
    std::function<bool()> stopRequested_;
    const std::function<bool()>* previous_;
};

// Throws WorkStopped when the installed check says the work should stop.
void ThrowIfStopRequested();

} // namespace foundation
