/*
 * Measures work against a clock, shows its progress and turns a stop request into Interrupted.
 * Done and Finish share lastShown_, which stays -1 until Done has shown a line, so that both know
 * whether an unfinished terminal line is waiting for its newline.
 */
#include "cli/LongWork.h"

#include <chrono>
#include <cstdio>

namespace cli {
namespace {
constexpr double QuietSeconds = 2.0;   // work this short shows nothing
constexpr double RefreshSeconds = 0.2; // how often a terminal line is brought up to date
} // namespace

LongWork::LongWork(const WorkWatch& watch, std::string what, long total, std::string units)
    : watch_(watch), what_(std::move(what)), total_(total), units_(std::move(units)), start_(Now()) {}

double LongWork::Now() const {
    if (watch_.seconds) return watch_.seconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void LongWork::Show(long count, double elapsed, const char* end) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", elapsed);
    *watch_.log << (watch_.terminal ? "\r" : "") << what_ << ": " << count << "/" << total_ << " " << units_
                << ", " << seconds << end << std::flush;
}

void LongWork::Done(long count) {
    count_ = count;
    // Asked before the log is looked at, so work without a log can be stopped too.
    if (watch_.stopRequested && watch_.stopRequested()) {
        if (lastShown_ >= 0) *watch_.log << "\n" << std::flush;
        throw Interrupted();
    }
    if (!watch_.log || !watch_.terminal) return;
    const double elapsed = Now() - start_;
    // The first line needs only the 2 s: with lastShown_ at -1, 2.0 - (-1) is 3.0, well past the
    // refresh interval.
    if (elapsed < QuietSeconds || elapsed - lastShown_ < RefreshSeconds) return;
    Show(count, elapsed, "");
    lastShown_ = elapsed;
}

void LongWork::Finish() {
    if (!watch_.log) return;
    const double elapsed = Now() - start_;
    if (elapsed >= QuietSeconds || lastShown_ >= 0) Show(count_, elapsed, "\n");
}

} // namespace cli
