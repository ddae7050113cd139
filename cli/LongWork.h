#pragma once

#include "foundation/StopCheck.h"

#include <functional>
#include <ostream>
#include <string>

namespace cli {

// The user asked the run to stop (Ctrl-C) before its work was done.
using Interrupted = foundation::WorkStopped;

// Where long work tells its progress and learns that it should stop.
struct WorkWatch {
    std::function<double()> seconds;     // a steady clock; the system's when empty
    std::ostream* log = nullptr;         // where progress goes; nowhere when null
    bool terminal = false;               // the log is a terminal: one line kept up to date
    std::function<bool()> stopRequested; // never when empty
};

// One stretch of long work of `total` units ("--sweep: 120/600 frames, 2.4 s").
// Once it has run about 2 s it shows its progress: on a terminal a line kept
// up to date, elsewhere one summary line when it is done.
class LongWork {
public:
    LongWork(const WorkWatch& watch, std::string what, long total, std::string units);
    // After each unit; throws Interrupted when the user asked to stop.
    void Done(long count);
    // After the last unit.
    void Finish();

private:
    double Now() const;
    void Show(long count, double elapsed, const char* end);

    const WorkWatch& watch_;
    std::string what_;
    long total_;
    std::string units_;
    double start_, lastShown_ = -1;
    long count_ = 0;
};

} // namespace cli
