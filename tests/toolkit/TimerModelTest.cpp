// The timer's steps follow a clock that the tests move by hand.
#include "toolkit/ControlModels.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using std::chrono::milliseconds;

class TimerModelTest : public ::testing::Test {
protected:
    TimerModelTest() {
        timer.OnTimer([this] {
            ++steps;
            clock.Advance(stepCost);
        });
    }
    // Moves the clock on, delivers one timer event and returns the steps it ran.
    int EventAfter(milliseconds wait) {
        clock.Advance(wait);
        const int before = steps;
        timer.Tick();
        return steps - before;
    }

    testsupport::ManualClock clock;
    toolkit::TimerModel timer{10, clock};
    milliseconds stepCost{0}; // how long each step keeps the clock running
    int steps = 0;
};

TEST_F(TimerModelTest, AnEventRunsEveryStepThatHasFallenDueSinceTheLast) {
    const struct {
        milliseconds wait;
        int steps;
    } events[] = {
        {milliseconds(10), 1},   // on time
        {milliseconds(10), 1},   // on time
        {milliseconds(35), 3},   // late: the steps due at 40, 50 and 60 ms
        {milliseconds(5), 1},    // early for the step due at 70 ms: it runs, the schedule stays
        {milliseconds(10), 1},   // the step due at 80 ms
        {milliseconds(100), 10}, // a long frame: the steps due at 90 … 180 ms
        {milliseconds(0), 1},    // an event with the clock standing still is one step
    };
    timer.SetEnabled(true);
    for (const auto& event : events)
        EXPECT_EQ(EventAfter(event.wait), event.steps) << "after " << event.wait.count() << " ms";
}

TEST_F(TimerModelTest, CatchUpStopsAfterItsBudgetAndLetsTheRestGo) {
    timer.SetInterval(4);
    timer.SetEnabled(true);
    stepCost = milliseconds(15);
    // 100 steps are due, but each takes 15 ms: three fill the 40 ms budget.
    EXPECT_EQ(EventAfter(milliseconds(400)), 3);
    // What was owed is gone: the next event on time runs one step, not a burst.
    EXPECT_EQ(EventAfter(milliseconds(4)), 1);
}

TEST_F(TimerModelTest, AStepThatStopsTheTimerEndsTheCatchUp) {
    timer.OnTimer([this] {
        if (steps == 2) timer.SetEnabled(false);
    });
    timer.SetEnabled(true);
    EXPECT_EQ(EventAfter(milliseconds(100)), 2);
    EXPECT_EQ(EventAfter(milliseconds(100)), 0); // stopped: events do nothing
}

TEST_F(TimerModelTest, SwitchingOnOrANewIntervalStartsTheScheduleFromNow) {
    timer.SetEnabled(true);
    timer.SetEnabled(false);
    clock.Advance(milliseconds(1000));
    timer.SetEnabled(true);
    EXPECT_EQ(EventAfter(milliseconds(10)), 1); // nothing owed from while it was off

    clock.Advance(milliseconds(500));
    timer.SetInterval(361);
    EXPECT_EQ(EventAfter(milliseconds(361)), 1);
    EXPECT_EQ(EventAfter(milliseconds(722)), 2);
}

TEST_F(TimerModelTest, AnIntervalOfZeroOrLessStepsOnceAnEvent) {
    for (const int interval : {0, -5}) {
        timer.SetInterval(interval);
        timer.SetEnabled(true);
        EXPECT_EQ(EventAfter(milliseconds(50)), 1) << interval << " ms";
        timer.SetEnabled(false);
    }
}

} // namespace
