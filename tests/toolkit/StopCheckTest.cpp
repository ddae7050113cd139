/*
 * Checks that stop checks nest like a stack: the scope begun last that holds a check decides
 * whether work throws, and ending it hands back to the one before.
 */
#include "foundation/StopCheck.h"

#include <gtest/gtest.h>

namespace {

using foundation::StopCheckScope;
using foundation::ThrowIfStopRequested;
using foundation::WorkStopped;

TEST(StopCheck, TheInnermostCheckIsAskedAndTheOneBeforeComesBackWhenItEnds) {
    EXPECT_NO_THROW(ThrowIfStopRequested()); // nobody asks outside every scope
    bool outerStops = false;
    const StopCheckScope outer([&outerStops] { return outerStops; });
    EXPECT_NO_THROW(ThrowIfStopRequested());
    {
        const StopCheckScope inner([] { return true; });
        EXPECT_THROW(ThrowIfStopRequested(), WorkStopped);
        // An empty function does not hide the check of `inner`, so the call still throws.
        const StopCheckScope empty{std::function<bool()>()};
        EXPECT_THROW(ThrowIfStopRequested(), WorkStopped);
    }
    EXPECT_NO_THROW(ThrowIfStopRequested());
    outerStops = true;
    EXPECT_THROW(ThrowIfStopRequested(), WorkStopped);
}

} // namespace
