// Each user action diffracts once: a pass costs a whole lattice walk, and a pass at a
// half-set pose would record reflections the user never exposed.
#include "support/SimulatorFixture.h"

namespace {

class PassesPerAction : public testsupport::SimulatorFixture {
protected:
    // The lattice is generated and the shutter clicked before the counter is connected, so the
    // passes of this set-up are not counted.
    PassesPerAction() {
        cellDialog.updateButton.Click();
        shutter.shutterSwitch.Click();
        sim.Lab().Engine().Passed().Connect([this] { ++passes; });
    }
    int passes = 0;
};

TEST_F(PassesPerAction, EachActionRunsOnePass) {
    // The rows run in order on one simulator. "GO!" and "STOP!" click the same button, so the
    // second must follow the first to end its sweep, and the rows after it need that sweep ended.
    const struct {
        const char* action;
        std::function<void()> act;
    } actions[] = {
        {"GO!", [this] { sweep.goButton.Click(); }},
        {"STOP!", [this] { sweep.goButton.Click(); }},
        {"Zero", [this] { goniometer.Controls(Circle::Omega).zero.Click(); }},
        {"a slider move", [this] { goniometer.Slider(Circle::Phi).SetPosition(33); }},
        {"the distance slider", [this] { detector.distanceSlider.SetPosition(120); }},
        {"\"Update R.L.\" committing its fields", [this] { cellDialog.updateButton.Click(); }},
    };
    for (const auto& a : actions) {
        const int before = passes;
        a.act();
        // Stopping is the one action that needs no pass. The std::string makes this a comparison
        // of characters, not of pointers.
        EXPECT_EQ(passes - before, a.action == std::string("STOP!") ? 0 : 1) << a.action;
    }
}

TEST_F(PassesPerAction, ARefusedGoMovesNothing) {
    // Two good fields come with the bad one: applying fields one by one would already have moved
    // the arm or the detector before "abc" was refused.
    sweep.twoThetaField.SetText("40");
    sweep.detectorField.SetText("80");
    sweep.phiField.SetText("abc");
    const experiment::CircleAngles angles = sim.Model().Angles();
    const double distance = detector.Distance();

    sweep.goButton.Click();

    EXPECT_FALSE(sweep.Sweeping());
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(sim.Model().Angles(), angles);
    EXPECT_EQ(detector.Distance(), distance);
    EXPECT_EQ(passes, 0);
}

} // namespace
