/*
 * Runs the automatic omega and phi sweeps by hand: no real time passes, because each call of
 * Timer2.Tick() stands for one timer event. ScanButton both starts and stops a sweep. Starting
 * reads the text fields, moves the circles to their start angles and clears the reflection
 * colours; each tick then advances the chosen circle by one step. A sweep of n frames takes n + 1
 * ticks, the last of which ends it and hands the final angle to the slider if it fits there.
 */
#include "support/SimulatorFixture.h"

#include <algorithm>

namespace {

// Gives the tests a short name for the strategy controls and a way to finish a sweep. The
// reference can be bound here because the base fixture is constructed before this class's members.
class Sweep : public testsupport::SimulatorFixture {
protected:
    controls::TStrategy& strategy = sim.Strategy;

    // Runs ticks until the sweep ends; returns the number of ticks.
    int RunToEnd() {
        int ticks = 0;
        // The cap turns a sweep that never ends into a failed check instead of a hanging test.
        while (strategy.Sweeping() && ticks < 100000) {
            controls.Timer2.Tick();
            ++ticks;
        }
        return ticks;
    }
};

// The defaults are 600 frames of -0.3 degrees from 0, which makes -180.
TEST_F(Sweep, DefaultSweepRunsOmegaToMinus180In600Frames) {
    strategy.ScanButton.Click();
    EXPECT_EQ(controls.TBDetector.Position(), 140);
    EXPECT_EQ(controls.P_DetDist.Text(), "6.0");
    EXPECT_EQ(strategy.ScanButton.Caption(), "STOP!");
    EXPECT_FALSE(strategy.cb_Omega.Enabled());
    EXPECT_EQ(controls.Timer2.Interval(), 10);
    EXPECT_EQ(fakes.events.processed, 1);

    controls.Timer2.Tick();
    EXPECT_DOUBLE_EQ(state.OmegaAngle, -0.3);
    EXPECT_EQ(controls.P_Omega.Text(), "-0.3");
    EXPECT_EQ(controls.TB_Omega.Position(), 0); // the slider stays during the sweep
    // Counting from 1 allows for the tick already made above, so 600 frames have run after the
    // loop.
    for (int i = 1; i < 600; ++i)
        controls.Timer2.Tick();
    // Adding -0.3 six hundred times gathers rounding error, hence the tolerance. Once the sweep
    // has ended, the angle agrees with the whole-degree slider and can be compared exactly.
    EXPECT_NEAR(state.OmegaAngle, -180.0, 1e-9);
    EXPECT_EQ(controls.P_Omega.Text(), "-180.0");
    EXPECT_TRUE(strategy.Sweeping());

    controls.Timer2.Tick(); // ends the sweep
    EXPECT_FALSE(strategy.Sweeping());
    EXPECT_EQ(controls.TB_Omega.Position(), -180);
    EXPECT_EQ(state.OmegaAngle, -180.0);
    EXPECT_EQ(strategy.ScanButton.Caption(), "GO!");
    EXPECT_TRUE(strategy.cb_Omega.Enabled());
}

// Both sliders hold whole degrees, but only omega is pulled to its slider's value: 12.3 becomes
// 12.0, while two-theta stays at 12.3 with its slider on 12.
TEST_F(Sweep, StartAnglesKeepTwoThetaTenthsAndStartOmegaOnWholeDegrees) {
    strategy.E_2T.SetText("12.3");
    strategy.E_Omega.SetText("12.3");
    // Omega shows 12.3 only for a moment during the start, so every text is recorded; the final
    // readout alone would miss it.
    std::vector<std::string> omegaReadouts;
    controls.P_Omega.SetViewListener([&](bool) { omegaReadouts.push_back(controls.P_Omega.Text()); });
    strategy.ScanButton.Click();
    EXPECT_EQ(state.TwoThetaAngle, 12.3);
    EXPECT_FLOAT_EQ(in.TwoTheta->TurnAngle(), 12.3f);
    EXPECT_EQ(controls.P_2Theta.Text(), "12.3");
    EXPECT_EQ(controls.TB_2Theta.Position(), 12);
    EXPECT_EQ(state.OmegaAngle, 12.0);
    EXPECT_EQ(controls.TB_Omega.Position(), 12);
    EXPECT_NE(std::find(omegaReadouts.begin(), omegaReadouts.end(), "12.3"), omegaReadouts.end());
    EXPECT_EQ(controls.P_Omega.Text(), "12.0");
}

TEST_F(Sweep, StopLeavesTheCircleAndGoStartsAfresh) {
    strategy.ScanButton.Click();
    for (int i = 0; i < 5; ++i)
        controls.Timer2.Tick();
    strategy.ScanButton.Click();
    EXPECT_FALSE(strategy.Sweeping());
    EXPECT_NEAR(state.OmegaAngle, -1.5, 1e-12);
    EXPECT_EQ(controls.P_Omega.Text(), "-1.5");
    EXPECT_EQ(controls.TB_Omega.Position(), 0);
    strategy.ScanButton.Click();
    EXPECT_EQ(state.OmegaAngle, 0.0);
    controls.Timer2.Tick();
    EXPECT_NEAR(state.OmegaAngle, -0.3, 1e-12);
}

TEST_F(Sweep, PhiSweepLeavesOmegaAtItsStart) {
    strategy.SelectScan(false);
    EXPECT_FALSE(strategy.cb_Omega.Checked());
    strategy.E_Omega.SetText("20");
    strategy.E_StepSize.SetText("2.5");
    strategy.E_NumFrames.SetText("80");
    strategy.ScanButton.Click();
    for (int i = 0; i < 80; ++i)
        controls.Timer2.Tick();
    // 80 frames of 2.5 degrees pass 180: the phi readout shows angles beyond it.
    EXPECT_EQ(controls.P_Phi.Text(), "200.0");
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(state.OmegaAngle, 20.0);
    // The advanced end angle (202.5) is outside the slider: it keeps its start position.
    EXPECT_EQ(controls.TB_Phi.Position(), 0);
    EXPECT_EQ(state.PhiAngle, 0.0);
}

TEST_F(Sweep, SingleFrameAndEmptyCounts) {
    strategy.E_NumFrames.SetText("1");
    strategy.E_StepSize.SetText("1");
    strategy.ScanButton.Click();
    // One tick for the frame and one to end the sweep; with zero frames only the ending tick
    // remains.
    EXPECT_EQ(RunToEnd(), 2);
    EXPECT_EQ(state.OmegaAngle, 2.0); // one step beyond the last frame
    strategy.E_NumFrames.SetText("0");
    strategy.ScanButton.Click();
    EXPECT_EQ(RunToEnd(), 1);
}

TEST_F(Sweep, ZeroIntervalStillSteps) {
    strategy.E_Interval.SetText("0");
    strategy.ScanButton.Click();
    EXPECT_EQ(controls.Timer2.Interval(), 0);
    EXPECT_TRUE(controls.Timer2.Enabled());
    strategy.E_Interval.SetText("-5");
    // The first click stops the running sweep; the second starts a new one, which reads -5 and
    // uses 0.
    strategy.ScanButton.Click();
    strategy.ScanButton.Click();
    EXPECT_EQ(controls.Timer2.Interval(), 0);
}

TEST_F(Sweep, TextThatIsNoNumberStopsTheStartWithTheStandardMessage) {
    strategy.E_NumFrames.SetText("abc");
    strategy.ScanButton.Click();
    EXPECT_FALSE(strategy.Sweeping());
    // This has to be an ASSERT, because the next line indexes the list.
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "'abc' is not a valid floating point value");
}

} // namespace

namespace {

using SweepWithLattice = testsupport::SimulatorFixture;

TEST_F(SweepWithLattice, ColoursAreResetBeforeTheFirstStepAndRecordedDuringIt) {
    sim.CellForm.Button2.Click();
    controls.ShutterSwitch.Click();
    controls.TB_Omega.SetPosition(-40);
    const scene::SphereBatch& spheres = *in.LatticeCube->Spheres();
    const scene::Color4f red = scene::ColorFromValue(scene::clRed);
    const auto countRed = [&] {
        return std::count(spheres.Diffuses().begin(), spheres.Diffuses().end(), red);
    };
    // Without red points before the start, the zero count after it would prove nothing.
    ASSERT_GT(countRed(), 0);

    sim.Strategy.ScanButton.Click();
    EXPECT_EQ(countRed(), 0);
    EXPECT_EQ(in.ReflectionCube->Lines()->Size(), 0u);
    EXPECT_EQ(spheres.Diffuse(spheres.Size() - 1), scene::ColorFromValue(scene::clBlue));
    // 100 steps of -0.3 degrees take omega from 0 to -30, far enough for points to be recorded in
    // red again.
    for (int i = 0; i < 100; ++i)
        controls.Timer2.Tick();
    EXPECT_GT(countRed(), 0);
}

} // namespace
