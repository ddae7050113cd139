/*
 * Checks how the angle and distance controls, readout drags, zero buttons and spin timer reach the
 * state, the scene nodes and the readouts. Two markers reveal side effects: a marked frame that is
 * erased when a pass runs, and a lattice orientation that is overwritten when the lattice is
 * aligned. A marker has to be set again before each action under test, because an earlier action
 * may have removed it.
 */
#include "support/SimulatorFixture.h"

#include <cmath>

namespace {

using Goniometer = testsupport::SimulatorFixture;

// Marks LatticeCube's orientation so a test can tell whether the lattice was re-aligned.
void MarkLatticeOrientation(scene::Instrument& in) {
    in.LatticeCube->SetUp({1, 0, 0});
}
bool LatticeRealigned(const scene::Instrument& in) {
    // The exact comparison works as long as a real alignment does not itself end with up at +x.
    return !(in.LatticeCube->Up() == scene::Vec3f{1, 0, 0});
}

TEST_F(Goniometer, TwoThetaMovesTheDetectorAndDoesNotAlignTheLattice) {
    MarkLatticeOrientation(in);
    MarkFrame();
    controls.TB_2Theta.SetPosition(30);
    EXPECT_EQ(state.TwoThetaAngle, 30.0);
    EXPECT_EQ(in.TwoTheta->TurnAngle(), 30.0f);
    const scene::Vec3f window = in.Be_Window->WorldPosition();
    // The window sits 5 from the centre on the -x side, so 30 degrees takes it to x = -4.33 and z
    // = 2.5.
    EXPECT_NEAR(window.x, -5 * std::cos(M_PI / 6), 1e-4);
    EXPECT_NEAR(window.z, 5 * std::sin(M_PI / 6), 1e-4);
    EXPECT_EQ(controls.P_2Theta.Text(), "30.0");
    EXPECT_FALSE(LatticeRealigned(in));
    EXPECT_FALSE(FrameMarked()); // the pass ran and erased the frame
}

TEST_F(Goniometer, OmegaAndPhiAlignTheLatticeBeforeThePass) {
    const struct {
        platform::SlideBarModel& slider;
        // A reference, so that the row reads the angle after the slider has moved; a copy would
        // keep the value from when the table was built.
        const double& angle;
        scene::SceneNode& node;
        platform::TextModel& readout;
    } rows[] = {{controls.TB_Omega, state.OmegaAngle, *in.Omega, controls.P_Omega},
                {controls.TB_Phi, state.PhiAngle, *in.Phi, controls.P_Phi}};
    for (const auto& row : rows) {
        MarkLatticeOrientation(in);
        MarkFrame();
        row.slider.SetPosition(-12);
        EXPECT_EQ(row.angle, -12.0);
        EXPECT_EQ(row.node.TurnAngle(), -12.0f);
        EXPECT_EQ(row.readout.Text(), "-12.0");
        EXPECT_TRUE(LatticeRealigned(in));
        EXPECT_FALSE(FrameMarked());
    }
}

TEST_F(Goniometer, ReadoutDragsWrapOmegaAndClampTwoTheta) {
    controls.TB_Omega.SetPosition(175);
    sim.Goniometer.P_OmegaMouseDown(20, 5);
    // One pixel is one degree and only x counts: 10 px right from 175 gives 185, which wraps to
    // -175. The stored mouse position then moves on to 30, so the next move is measured from
    // there.
    sim.Goniometer.P_OmegaMouseMove(true, 30, 9);
    EXPECT_EQ(controls.TB_Omega.Position(), -175);
    EXPECT_EQ(state.OmegaAngle, -175.0);
    EXPECT_EQ(controls.P_Omega.Text(), "-175.0");
    EXPECT_EQ(state.MouseX, 30);

    // Beyond 170 the drag stops, although the slider alone reaches 180.
    sim.Goniometer.P_2ThetaMouseDown(0, 0);
    sim.Goniometer.P_2ThetaMouseMove(true, 200, 0);
    EXPECT_EQ(controls.TB_2Theta.Position(), 170);
    controls.TB_2Theta.SetPosition(175);
    sim.Goniometer.P_2ThetaMouseDown(0, 0);
    // Even a drag of one pixel pulls the slider back from 175 to the limit of 170.
    sim.Goniometer.P_2ThetaMouseMove(true, 1, 0);
    EXPECT_EQ(controls.TB_2Theta.Position(), 170);
    EXPECT_EQ(controls.P_2Theta.Text(), "170.0");

    // Moves without the left button do nothing.
    sim.Goniometer.P_PhiMouseDown(0, 0);
    sim.Goniometer.P_PhiMouseMove(false, 40, 0);
    EXPECT_EQ(controls.TB_Phi.Position(), 0);
    EXPECT_EQ(state.MouseX, 0);
}

TEST_F(Goniometer, DraggingTheDistanceReadoutMovesTheDetectorNotPhi) {
    sim.Goniometer.P_DetDistMouseDown(10, 0);
    sim.Goniometer.P_DetDistMouseMove(true, 30, 0); // 20 px right: detector slider 150 → 130
    EXPECT_EQ(controls.TBDetector.Position(), 130);
    // Distance is (200 - position) / 10, so position 130 gives 7.0.
    EXPECT_DOUBLE_EQ(state.DetectorDistance, 7.0);
    EXPECT_EQ(controls.P_DetDist.Text(), "7.0");
    EXPECT_EQ(controls.TB_Phi.Position(), 0);
    // Measured from x = 30, this is 1030 px to the left, which stops at the slider's end of 200.
    sim.Goniometer.P_DetDistMouseMove(true, -1000, 0);
    EXPECT_EQ(controls.TBDetector.Position(), 200);
}

TEST_F(Goniometer, ZeroAtZeroStillRunsTheUpdate) {
    for (platform::ButtonModel* zero : {&controls.ZeroTwoTheta, &controls.ZeroOmega, &controls.ZeroPhi}) {
        // With the angle already at 0, only the erased mark can show that the click ran an update.
        MarkFrame();
        zero->Click();
        EXPECT_FALSE(FrameMarked());
    }
}

TEST_F(Goniometer, SpinAnimationSequenceAndStopRestart) {
    controls.TB_Phi.SetPosition(178);
    sim.Goniometer.SpinButton1UpClick();
    EXPECT_TRUE(controls.Timer1.Enabled());
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        controls.Timer1.Tick();
        seen.push_back(controls.TB_Phi.Position());
    }
    // Past 180 the count goes on at -179, since -180 would repeat the same orientation.
    EXPECT_EQ(seen, (std::vector<int>{179, 180, -179}));

    sim.Goniometer.SpinButton2UpClick(); // any half stops the animation and sets its mode
    EXPECT_FALSE(controls.Timer1.Enabled());
    sim.Goniometer.SpinButton2UpClick();
    EXPECT_TRUE(controls.Timer1.Enabled());
    controls.Timer1.Tick();
    EXPECT_EQ(controls.TB_Omega.Position(), 1);
    EXPECT_EQ(controls.TB_Phi.Position(), -179);

    controls.TB_Omega.SetPosition(-179);
    // The first click stops the running animation and selects downward omega; the second starts
    // it.
    sim.Goniometer.SpinButton2DownClick();
    sim.Goniometer.SpinButton2DownClick();
    controls.Timer1.Tick();
    controls.Timer1.Tick();
    EXPECT_EQ(controls.TB_Omega.Position(), 179);
}

TEST_F(Goniometer, DetectorDistanceSlider) {
    const struct {
        int position;
        double distance, beamLength;
        // The beam length is the root of (distance - 0.5)² + 33.0625, so at distance 0 the first
        // term is still 0.25.
        const char* readout;
    } cases[] = {{0, 20, std::sqrt(19.5 * 19.5 + 33.0625), "20.0"},
                 {150, 5, std::sqrt(4.5 * 4.5 + 33.0625), "5.0"},
                 {200, 0, std::sqrt(0.25 + 33.0625), "0.0"}};
    for (const auto& c : cases) {
        controls.TBDetector.SetPosition(c.position);
        EXPECT_DOUBLE_EQ(state.DetectorDistance, c.distance);
        EXPECT_NEAR(state.DetectedBeamLength, c.beamLength, 1e-12);
        EXPECT_EQ(controls.P_DetDist.Text(), c.readout);
        EXPECT_NEAR(in.Be_Window->WorldPosition().x, -c.distance, 1e-5);
    }
}

TEST_F(Goniometer, HidingTheDetectorKeepsItsDistance) {
    controls.TBDetector.SetPosition(100);
    // Marked after the slider has moved, so the mark tells about the check box alone.
    MarkFrame();
    controls.CheckBox6.SetChecked(false);
    EXPECT_FALSE(in.Detector->Visible());
    EXPECT_FALSE(controls.TBDetector.Enabled());
    EXPECT_EQ(state.DetectorDistance, 10.0);
    EXPECT_TRUE(FrameMarked()); // no pass
    controls.CheckBox6.SetChecked(true);
    EXPECT_TRUE(in.Detector->Visible());
    EXPECT_TRUE(controls.TBDetector.Enabled());
}

} // namespace
