/*
 * Exercises the goniometer circles and the detector distance through sliders, readout drags, zero
 * buttons and the spin timer, and compares the angles, the readouts and the scene nodes. Whether
 * an update pass ran is seen from a mark put on the frame, which a pass erases. Time comes from a
 * fake clock, and the timer ticks only when a test calls it, so spins give the same result on
 * every run.
 */
#include "experiment/InstrumentKinematics.h"
#include "support/Expectations.h"
#include "support/SimulatorFixture.h"

#include <chrono>
#include <cmath>
#include <numbers>

namespace {

using Goniometer = testsupport::SimulatorFixture;

TEST_F(Goniometer, TwoThetaMovesTheDetectorAndLeavesTheLatticeAsItIs) {
    const crystmath::Attitude lattice = in.latticeCube->GetAttitude();
    MarkFrame();
    goniometer.Slider(Circle::TwoTheta).SetPosition(30);
    EXPECT_EQ(goniometer.Angle(Circle::TwoTheta), 30.0);
    EXPECT_EQ(in.twoTheta->TurnAngle(), 30.0f);
    // The window sits 5 units along -x at 2θ zero, so a turn by 30 degrees takes it to x = -4.33
    // and z = 2.5.
    const scene::Vec3f window = in.berylliumWindow->WorldPosition();
    EXPECT_NEAR(window.x, -5 * std::cos(std::numbers::pi / 6), 1e-4);
    EXPECT_NEAR(window.z, 5 * std::sin(std::numbers::pi / 6), 1e-4);
    EXPECT_EQ(goniometer.Controls(Circle::TwoTheta).readout.Text(), "30.0");
    EXPECT_EQ(in.latticeCube->GetAttitude(), lattice);
    EXPECT_FALSE(FrameMarked()); // the pass ran and erased the frame
}

TEST_F(Goniometer, OmegaAndPhiTurnTheLatticeWithTheCrystal) {
    const struct {
        Circle circle;
        scene::SceneNode& node;
    } rows[] = {{Circle::Omega, *in.omega}, {Circle::Phi, *in.phi}};
    for (const auto& row : rows) {
        // Read anew for each row: omega is still at -12 when phi is turned, so the attitude from
        // the start would differ whether or not phi had any effect.
        const crystmath::Attitude lattice = in.latticeCube->GetAttitude();
        MarkFrame();
        goniometer.Slider(row.circle).SetPosition(-12);
        EXPECT_EQ(goniometer.Angle(row.circle), -12.0);
        EXPECT_EQ(row.node.TurnAngle(), -12.0f);
        EXPECT_EQ(goniometer.Controls(row.circle).readout.Text(), "-12.0");
        EXPECT_NE(in.latticeCube->GetAttitude(), lattice);
        testsupport::ExpectNear(in.latticeCube->WorldUp(), in.crystal->WorldUp(), 1e-6);
        EXPECT_FALSE(FrameMarked());
    }
}

TEST_F(Goniometer, ReadoutDragsWrapOmegaAndClampTwoTheta) {
    goniometer.Slider(Circle::Omega).SetPosition(175);
    goniometer.PressReadout(Circle::Omega, 20, 5);
    // A pixel to the right is a degree and the vertical move does not count. Ten pixels from 175
    // make 185, which wraps to -175.
    goniometer.DragReadout(Circle::Omega, true, 30, 9);
    EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), -175);
    EXPECT_EQ(goniometer.Angle(Circle::Omega), -175.0);
    EXPECT_EQ(goniometer.Controls(Circle::Omega).readout.Text(), "-175.0");
    // The next step counts from where this one ended.
    goniometer.DragReadout(Circle::Omega, true, 31, 9);
    EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), -174);

    // Beyond 170 the drag stops, although the slider alone reaches 180.
    goniometer.PressReadout(Circle::TwoTheta, 0, 0);
    goniometer.DragReadout(Circle::TwoTheta, true, 200, 0);
    EXPECT_EQ(goniometer.Slider(Circle::TwoTheta).Position(), 170);
    goniometer.Slider(Circle::TwoTheta).SetPosition(175);
    goniometer.PressReadout(Circle::TwoTheta, 0, 0);
    // The drag starts from 175, where the slider was set directly, so even a step of one pixel
    // ends at the limit and pulls the circle back to 170.
    goniometer.DragReadout(Circle::TwoTheta, true, 1, 0);
    EXPECT_EQ(goniometer.Slider(Circle::TwoTheta).Position(), 170);
    EXPECT_EQ(goniometer.Controls(Circle::TwoTheta).readout.Text(), "170.0");

    // Moves without the left button do nothing.
    goniometer.PressReadout(Circle::Phi, 0, 0);
    goniometer.DragReadout(Circle::Phi, false, 40, 0);
    EXPECT_EQ(goniometer.Slider(Circle::Phi).Position(), 0);
    // Still counted from the press at 0. Had the move without the button been recorded, this would
    // be a step from 40 to 5.
    goniometer.DragReadout(Circle::Phi, true, 5, 0);
    EXPECT_EQ(goniometer.Slider(Circle::Phi).Position(), 5);
}

// A distance drag runs against the slider: the distance in millimetres is 200 less the position,
// so moving right lowers the position to 130 and gives 70 mm. The long drag left would pass 200
// and stops there, at distance zero.
TEST_F(Goniometer, DraggingTheDistanceReadoutMovesTheDetectorNotPhi) {
    detector.PressReadout(10, 0);
    detector.DragReadout(true, 30, 0); // 20 px right: detector slider 150 → 130
    EXPECT_EQ(detector.distanceSlider.Position(), 130);
    EXPECT_DOUBLE_EQ(detector.Distance(), 70.0);
    EXPECT_EQ(detector.distanceReadout.Text(), "7.0 cm");
    EXPECT_EQ(goniometer.Slider(Circle::Phi).Position(), 0);
    detector.DragReadout(true, -1000, 0);
    EXPECT_EQ(detector.distanceSlider.Position(), 200);
}

// The slider already stands at 0, so no change of position can set off the pass; the button has to
// run it by itself.
TEST_F(Goniometer, ZeroAtZeroStillRunsTheUpdate) {
    for (toolkit::ButtonModel* zero :
         {&goniometer.Controls(Circle::TwoTheta).zero, &goniometer.Controls(Circle::Omega).zero,
          &goniometer.Controls(Circle::Phi).zero}) {
        MarkFrame();
        zero->Click();
        EXPECT_FALSE(FrameMarked());
    }
}

TEST_F(Goniometer, SpinAnimationSequenceAndStopRestart) {
    // Starting at 178 brings the wrap into three ticks: 180 is still shown as 180, and the next
    // degree is -179.
    goniometer.Slider(Circle::Phi).SetPosition(178);
    goniometer.ToggleSpin(Circle::Phi, Direction::Up);
    EXPECT_TRUE(goniometer.spinTimer.Enabled());
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        goniometer.spinTimer.Tick();
        seen.push_back(goniometer.Slider(Circle::Phi).Position());
    }
    EXPECT_EQ(seen, (std::vector<int>{179, 180, -179}));

    goniometer.ToggleSpin(Circle::Omega, Direction::Up); // any half stops the animation and sets its mode
    EXPECT_FALSE(goniometer.spinTimer.Enabled());
    goniometer.ToggleSpin(Circle::Omega, Direction::Up);
    EXPECT_TRUE(goniometer.spinTimer.Enabled());
    goniometer.spinTimer.Tick();
    EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), 1);
    EXPECT_EQ(goniometer.Slider(Circle::Phi).Position(), -179);

    goniometer.Slider(Circle::Omega).SetPosition(-179);
    // Omega is still spinning up, so the first call only stops it and the second starts it
    // downwards. Two degrees down from -179 cross the wrap and end at 179.
    goniometer.ToggleSpin(Circle::Omega, Direction::Down);
    goniometer.ToggleSpin(Circle::Omega, Direction::Down);
    goniometer.spinTimer.Tick();
    goniometer.spinTimer.Tick();
    EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), 179);
}

TEST_F(Goniometer, ALateSpinEventTurnsADegreeForEveryTickDueEachWithItsPass) {
    cellDialog.updateButton.Click();
    shutter.shutterSwitch.Click();
    // With the shutter kept open the passes add up on one image, so a degree that was skipped
    // would show as missing spots.
    shutter.keepShutterOpen.SetChecked(true);
    const auto spin = [&](int events, std::chrono::milliseconds every) {
        // Going back to zero runs a pass that may itself expose spots, so the frame is cleared
        // after the move and before the spin.
        goniometer.Slider(Circle::Phi).SetPosition(0);
        frameImage.ClearFrame();
        goniometer.ToggleSpin(Circle::Phi, Direction::Up);
        for (int i = 0; i < events; ++i) {
            fakes.clock.Advance(every);
            goniometer.spinTimer.Tick();
        }
        // Stops the spin; otherwise the toggle in the next run would stop it instead of starting
        // one.
        goniometer.ToggleSpin(Circle::Phi, Direction::Up);
        return detectorFrame.Canvas().Image();
    };
    // Sixty events of 4 ms and six of 40 ms both make 240 ms, which at 4 ms a degree is 60
    // degrees. The lambda returns a copy of the image, so the second run cannot overwrite the
    // first.
    const foundation::RgbImage onTime = spin(60, std::chrono::milliseconds(4));
    // Two empty frames would also be equal, so the comparison means something only if spots are
    // there.
    ASSERT_GT(testsupport::CountPixels(onTime, foundation::colours::White), 0); // spots were exposed
    EXPECT_EQ(goniometer.Slider(Circle::Phi).Position(), 60);
    // Frames of 40 ms: ten degrees an event, every one exposed.
    EXPECT_EQ(spin(6, std::chrono::milliseconds(40)), onTime);
    EXPECT_EQ(goniometer.Slider(Circle::Phi).Position(), 60);
}

TEST_F(Goniometer, DetectorDistanceSlider) {
    // A scene unit is 10 mm, and the distance in units is (200 - position) / 10: position 150
    // gives 5 units or 50 mm. The beam length takes half a unit off the distance before squaring,
    // hence 19.5 for 20 and 0.25 for 0.
    const struct {
        int position;
        double distance, beamLength; // scene units
        const char* readout;
    } cases[] = {{0, 20, std::sqrt(19.5 * 19.5 + 33.0625), "20.0 cm"},
                 {150, 5, std::sqrt(4.5 * 4.5 + 33.0625), "5.0 cm"},
                 {200, 0, std::sqrt(0.25 + 33.0625), "0.0 cm"}};
    for (const auto& c : cases) {
        detector.distanceSlider.SetPosition(c.position);
        EXPECT_DOUBLE_EQ(detector.Distance(), 10 * c.distance); // mm
        EXPECT_NEAR(experiment::DetectedBeamLength(experiment::detector::SceneUnits(detector.Distance())),
                    c.beamLength, 1e-12);
        EXPECT_EQ(detector.distanceReadout.Text(), c.readout);
        EXPECT_NEAR(in.berylliumWindow->WorldPosition().x, -c.distance, 1e-5);
    }
}

TEST_F(Goniometer, HidingTheDetectorKeepsItsDistance) {
    detector.distanceSlider.SetPosition(100);
    MarkFrame();
    // Hiding only switches the node and the slider off. The distance stays at 100 mm and no pass
    // runs, so the frame keeps its contents.
    detector.detectorShown.SetChecked(false);
    EXPECT_FALSE(in.detector->Visible());
    EXPECT_FALSE(detector.distanceSlider.Enabled());
    EXPECT_EQ(detector.Distance(), 100.0);
    EXPECT_TRUE(FrameMarked()); // no pass
    detector.detectorShown.SetChecked(true);
    EXPECT_TRUE(in.detector->Visible());
    EXPECT_TRUE(detector.distanceSlider.Enabled());
}

TEST_F(Goniometer, TheDistanceReadoutOfAHiddenDetectorIgnoresDrags) {
    detector.detectorShown.SetChecked(false);
    detector.PressReadout(10, 0);
    // On a shown detector these 20 pixels would move it from 50 to 70 mm.
    detector.DragReadout(true, 30, 0);
    EXPECT_EQ(detector.Distance(), 50.0);
}

// Distances no slider position can show leave the detector where it is, however far off they are.
TEST_F(Goniometer, DistancesPastTheSliderAreIgnored) {
    // The slider covers 0 to 200 mm, so -2 and 202 lie just outside. The huge values do not fit an
    // int, and converting them would be undefined in C++, so the range has to be settled while the
    // distance is still a double.
    for (const double distance : {-1e308, -2147483648.0, -2.0, 202.0, 1e308}) {
        detector.SetDetectorDistance(distance);
        EXPECT_EQ(detector.Distance(), 50.0) << distance;
    }
}

} // namespace
