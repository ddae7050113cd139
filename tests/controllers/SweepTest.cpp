/*
 * Drives sweeps through the dialog's fields, its GO button and hand-fired timer ticks, then checks
 * the circles, sliders, readouts and exposed frames. GO takes the start angles from the fields and
 * resets the colours; the ticks then advance the scanned circle by the step. A sweep of N frames
 * takes N + 1 steps, since the last one moves the circle once more and ends the sweep, which
 * settles the circle on a whole degree. Clicking the button during a sweep stops it instead. The
 * later fixtures add a lattice and a fake clock, to check what is recorded and how late timer
 * events catch up.
 */
#include "support/Expectations.h"
#include "support/SimulatorFixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

class Sweep : public testsupport::SimulatorFixture {
protected:
    // Runs ticks until the sweep ends; returns the number of ticks.
    int RunToEnd() {
        // The limit keeps a sweep that never ends from hanging the test; a result of 100000 means
        // it was still running.
        int ticks = 0;
        while (sweep.Sweeping() && ticks < 100000) {
            sweep.sweepTimer.Tick();
            ++ticks;
        }
        return ticks;
    }
};

// 600 frames of -0.3 degrees reach -180. Tick 601 advances to -180.3 and ends the sweep, and the
// circle then rests on the whole degree -180.
TEST_F(Sweep, DefaultSweepRunsOmegaToMinus180In600Frames) {
    sweep.goButton.Click();
    EXPECT_EQ(detector.distanceSlider.Position(), 140);
    EXPECT_EQ(detector.distanceReadout.Text(), "6.0 cm");
    EXPECT_EQ(sweep.goButton.Caption(), "STOP!");
    EXPECT_FALSE(sweep.omegaScan.Enabled());
    EXPECT_EQ(sweep.sweepTimer.Interval(), 10);
    EXPECT_EQ(fakes.events.processed, 1);

    sweep.sweepTimer.Tick();
    EXPECT_DOUBLE_EQ(goniometer.Angle(Circle::Omega), -0.3);
    EXPECT_EQ(goniometer.Controls(Circle::Omega).readout.Text(), "-0.3");
    EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), 0); // the slider stays during the sweep
    // Starts at 1 because the first of the 600 ticks was made above.
    for (int i = 1; i < 600; ++i)
        sweep.sweepTimer.Tick();
    // A tolerance is needed while the angle is a sum of 600 inexact steps; after the end it is a
    // whole degree and can be compared exactly.
    EXPECT_NEAR(goniometer.Angle(Circle::Omega), -180.0, 1e-9);
    EXPECT_EQ(goniometer.Controls(Circle::Omega).readout.Text(), "-180.0");
    EXPECT_TRUE(sweep.Sweeping());

    sweep.sweepTimer.Tick(); // ends the sweep
    EXPECT_FALSE(sweep.Sweeping());
    EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), -180);
    EXPECT_EQ(goniometer.Angle(Circle::Omega), -180.0);
    EXPECT_EQ(sweep.goButton.Caption(), "GO!");
    EXPECT_TRUE(sweep.omegaScan.Enabled());
}

TEST_F(Sweep, FramesLeaveTheReadoutToTheNextPaintAndTheEndPaintsItAtOnce) {
    sweep.frameCountField.SetText("3");
    sweep.goButton.Click();
    // Connected after GO, so refreshes made while setting the start angles are not counted. The
    // signal's flag tells whether the readout is painted at once.
    std::vector<bool> immediate;
    goniometer.Controls(Circle::Omega).readout.Refreshed().Connect([&](bool now) {
        immediate.push_back(now);
    });
    for (int i = 0; i < 3; ++i)
        sweep.sweepTimer.Tick();
    EXPECT_EQ(immediate, std::vector<bool>(3, false)); // painting at once would draw the whole window
    EXPECT_EQ(goniometer.Controls(Circle::Omega).readout.Text(), "-0.9");
    // The fourth tick ends the three-frame sweep, and its last refresh must paint at once.
    sweep.sweepTimer.Tick();
    EXPECT_TRUE(immediate.back());
}

// The same text, 12.3, is kept as it is for 2θ, whose slider shows the nearest whole degree, but
// is rounded to 12 for omega, circle and slider alike.
TEST_F(Sweep, StartAnglesKeepTwoThetaTenthsAndStartOmegaOnWholeDegrees) {
    sweep.twoThetaField.SetText("12.3");
    sweep.omegaField.SetText("12.3");
    sweep.goButton.Click();
    EXPECT_EQ(goniometer.Angle(Circle::TwoTheta), 12.3);
    EXPECT_FLOAT_EQ(in.twoTheta->TurnAngle(), 12.3f);
    EXPECT_EQ(goniometer.Controls(Circle::TwoTheta).readout.Text(), "12.3");
    EXPECT_EQ(goniometer.Slider(Circle::TwoTheta).Position(), 12);
    EXPECT_EQ(goniometer.Angle(Circle::Omega), 12.0);
    EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), 12);
    EXPECT_EQ(goniometer.Controls(Circle::Omega).readout.Text(), "12.0");
}

TEST_F(Sweep, StopLeavesTheCircleAndGoStartsAfresh) {
    sweep.goButton.Click();
    for (int i = 0; i < 5; ++i)
        sweep.sweepTimer.Tick();
    sweep.goButton.Click();
    EXPECT_FALSE(sweep.Sweeping());
    // Five steps of -0.3. Stopping by hand leaves the circle on its fraction, unlike a sweep that
    // runs out, so only the slider is rounded.
    EXPECT_NEAR(goniometer.Angle(Circle::Omega), -1.5, 1e-12);
    EXPECT_EQ(goniometer.Controls(Circle::Omega).readout.Text(), "-1.5");
    EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), -2); // the slider follows its circle
    sweep.goButton.Click();
    EXPECT_EQ(goniometer.Angle(Circle::Omega), 0.0);
    sweep.sweepTimer.Tick();
    // Counted from the field's start angle 0; had the sweep resumed, this would be -1.8.
    EXPECT_NEAR(goniometer.Angle(Circle::Omega), -0.3, 1e-12);
}

TEST_F(Sweep, PhiSweepLeavesOmegaAtItsStart) {
    sweep.SelectScan(false);
    EXPECT_FALSE(sweep.omegaScan.Checked());
    sweep.omegaField.SetText("20");
    sweep.stepField.SetText("2.5");
    sweep.frameCountField.SetText("80");
    sweep.goButton.Click();
    for (int i = 0; i < 80; ++i)
        sweep.sweepTimer.Tick();
    // 80 frames of 2.5 degrees pass 180: the phi readout shows angles beyond it.
    EXPECT_EQ(goniometer.Controls(Circle::Phi).readout.Text(), "200.0");
    // The 80 frames are done, so a single tick is left, the one that ends the sweep.
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(goniometer.Angle(Circle::Omega), 20.0);
    // The advanced end angle (202.5, to the even 202) is past the slider's end: the circle
    // rests there, a turn back, as −158.
    EXPECT_EQ(goniometer.Slider(Circle::Phi).Position(), -158);
    EXPECT_EQ(goniometer.Angle(Circle::Phi), -158.0);
}

// The ending tick comes on top of the frames: one frame takes two ticks, and a count of zero still
// takes one.
TEST_F(Sweep, SingleFrameAndEmptyCounts) {
    sweep.frameCountField.SetText("1");
    sweep.stepField.SetText("1");
    sweep.goButton.Click();
    EXPECT_EQ(RunToEnd(), 2);
    EXPECT_EQ(goniometer.Angle(Circle::Omega), 2.0); // one step beyond the last frame
    sweep.frameCountField.SetText("0");
    sweep.goButton.Click();
    EXPECT_EQ(RunToEnd(), 1);
}

// A step of whole turns and more turns the circle by what is left of a turn.
TEST_F(Sweep, AHugeStepKeepsTheAnglesFinite) {
    sweep.frameCountField.SetText("2");
    sweep.stepField.SetText("1e308");
    sweep.goButton.Click();
    sweep.sweepTimer.Tick();
    EXPECT_NEAR(goniometer.Angle(Circle::Omega), std::fmod(1e308, 360.0), 1e-9);
    // Adding 1e308 twice without taking off whole turns would pass the largest double, about
    // 1.8e308, and give infinity.
    RunToEnd();
    EXPECT_TRUE(std::isfinite(goniometer.Angle(Circle::Omega)));
}

TEST_F(Sweep, ZeroIntervalStillSteps) {
    sweep.intervalField.SetText("0");
    sweep.goButton.Click();
    EXPECT_EQ(sweep.sweepTimer.Interval(), 0);
    EXPECT_TRUE(sweep.sweepTimer.Enabled());
    sweep.intervalField.SetText("-5");
    // The sweep started with interval 0 is still running, so the first click stops it and the
    // second starts one that reads -5, which is taken as 0.
    sweep.goButton.Click();
    sweep.goButton.Click();
    EXPECT_EQ(sweep.sweepTimer.Interval(), 0);
}

// Each field, left with a value beyond its range as the field shows it, says which values it takes.
TEST_F(Sweep, AFieldLeftOutsideItsRangeSaysWhichValuesItTakes) {
    // The range is checked on the value as rounded for display. With one decimal 180.04 shows as
    // 180.0 and passes, while 180.05 shows as 180.1 and is refused; the frame count has no
    // decimals, so 100000.4 passes as 100000.
    const struct {
        toolkit::NumericEditModel& field;
        const char* inside;  // on a bound once shown with the field's decimals
        const char* outside; // just beyond
        const char* message;
    } cases[] = {
        {sweep.twoThetaField, "180.04", "180.05", "Enter a value from -180 to 180 degrees."},
        {sweep.omegaField, "-360", "-1e70", "Enter a value from -360 to 360 degrees."},
        {sweep.phiField, "360", "360.1", "Enter a value from -360 to 360 degrees."},
        {sweep.detectorField, "0", "-0.1", "Enter a value from 0 to 200 mm."},
        {sweep.intervalField, "60000", "60001", "Enter a value from 0 to 60000 ms."},
        {sweep.frameCountField, "100000.4", "1e308", "Enter a value from 0 to 100000 frames."},
        {sweep.stepField, "-360.004", "-360.01", "Enter a value from -360 to 360 degrees."},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the single message expected below belongs to this field.
        fakes.messages.shown.clear();
        c.field.SetText(c.inside);
        c.field.Leave();
        EXPECT_TRUE(fakes.messages.shown.empty()) << c.inside;
        c.field.SetText(c.outside);
        c.field.Leave();
        ASSERT_EQ(fakes.messages.shown.size(), 1u) << c.outside;
        EXPECT_EQ(fakes.messages.shown[0].caption, "Invalid Input!");
        EXPECT_EQ(fakes.messages.shown[0].text, c.message);
    }
}

// GO reads the fields before it starts, so text that cannot be read as a number leaves no sweep
// running and gives one message.
TEST_F(Sweep, TextThatIsNoNumberStopsTheStartWithTheStandardMessage) {
    sweep.frameCountField.SetText("abc");
    sweep.goButton.Click();
    EXPECT_FALSE(sweep.Sweeping());
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "'abc' is not a valid floating point value");
}

} // namespace

namespace {

using SweepWithLattice = testsupport::SimulatorFixture;

TEST_F(SweepWithLattice, ColoursAreResetBeforeTheFirstStepAndRecordedDuringIt) {
    cellDialog.updateButton.Click();
    shutter.shutterSwitch.Click();
    goniometer.Slider(Circle::Omega).SetPosition(-40);
    const scene::SphereBatch& spheres = *in.latticeCube->Spheres();
    const scene::Color4f red = scene::ToColor4f(foundation::colours::Red);
    const auto countRed = [&] {
        return std::count(spheres.Diffuses().begin(), spheres.Diffuses().end(), red);
    };
    // There must be recorded reflections before GO, or the reset checked next would prove nothing.
    ASSERT_GT(countRed(), 0);

    sweep.goButton.Click();
    // No tick has been made yet, so the reset is the work of GO itself: no red sphere and no beam
    // line is left over from the move to -40.
    EXPECT_EQ(countRed(), 0);
    EXPECT_EQ(in.reflectionCube->Lines()->Size(), 0u);
    EXPECT_EQ(spheres.Diffuse(spheres.Size() - 1), scene::ToColor4f(foundation::colours::Blue));
    for (int i = 0; i < 100; ++i)
        sweep.sweepTimer.Tick();
    EXPECT_GT(countRed(), 0);
}

} // namespace

namespace {

// Moves the fake clock before each tick, so that an event finds as many steps due as the time
// passed allows at the default interval of 10 ms.
class LateSweep : public testsupport::SimulatorFixture {
protected:
    // Runs a sweep whose timer events come `every` apart; returns how many events it took.
    int SweepWithEventsEvery(std::chrono::milliseconds every) {
        sweep.goButton.Click();
        int events = 0;
        while (sweep.Sweeping() && events < 10000) {
            fakes.clock.Advance(every);
            sweep.sweepTimer.Tick();
            ++events;
        }
        return events;
    }
};

TEST_F(LateSweep, LateEventsExposeEveryFrameAsEventsOnTimeDo) {
    cellDialog.updateButton.Click();
    shutter.shutterSwitch.Click();
    shutter.keepShutterOpen.SetChecked(true);
    sweep.frameCountField.SetText("90");
    sweep.stepField.SetText("-1");

    // 90 frames and the ending step make 91 steps, due over 910 ms. Events 10 ms apart run one
    // each; at 45 ms, 20 events cover 900 ms and 90 steps, so the 21st finishes.
    EXPECT_EQ(SweepWithEventsEvery(std::chrono::milliseconds(10)), 91);
    // Kept as copies, because the sweeps below expose the same canvas and colour the same spheres
    // again.
    const foundation::RgbImage onTime = detectorFrame.Canvas().Image();
    const std::vector<scene::Color4f> coloursOnTime = in.latticeCube->Spheres()->Diffuses();
    ASSERT_GT(testsupport::CountPixels(onTime, foundation::colours::White), 0); // spots were exposed

    // Drawing a frame takes 45 ms: each event runs the four or five steps due by then.
    EXPECT_EQ(SweepWithEventsEvery(std::chrono::milliseconds(45)), 21);
    EXPECT_EQ(detectorFrame.Canvas().Image(), onTime);
    EXPECT_EQ(in.latticeCube->Spheres()->Diffuses(), coloursOnTime);
    // The 90 frames of -1 degree and the ending step, from 0: catching up neither drops nor
    // repeats a step.
    EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), -91);
    EXPECT_EQ(sweep.goButton.Caption(), "GO!");

    // An event long after: the rest of the sweep at once, ending it.
    EXPECT_EQ(SweepWithEventsEvery(std::chrono::seconds(5)), 1);
    EXPECT_EQ(detectorFrame.Canvas().Image(), onTime);
}

} // namespace
