/*
 * Works the option controls as a user would and checks where each change lands. A test sets a box,
 * slider or field on sim.Options, then reads the result from the scene (in), the main window
 * (controls) or the shared values (state). GoogleTest builds a new fixture for each test, so no
 * setting carries over. The lattice tests first generate a lattice, operate the shutter and turn
 * omega, so that there are reflection beams to count.
 */
#include "support/SimulatorFixture.h"

namespace {

using Options = testsupport::SimulatorFixture;

TEST_F(Options, CrystalAndBeamSizes) {
    controls::TOptions& o = sim.Options;
    const struct {
        bool realistic, elongated;
        scene::Vec3f scale;
        float beam;
    } cases[] = {{false, false, {0.1125f, 0.15f, 0.225f}, 0.125f},
                 {false, true, {0.1125f, 0.15f, 0.5625f}, 0.125f},
                 {true, true, {0.0225f, 0.03f, 0.1125f}, 0.025f},
                 {true, false, {0.0225f, 0.03f, 0.045f}, 0.025f}};
    for (const auto& c : cases) {
        o.cb_Realistic.SetChecked(c.realistic);
        o.cb_Elongated.SetChecked(c.elongated);
        const scene::Vec3f s = in.Crystal->Scale();
        EXPECT_FLOAT_EQ(s.x, c.scale.x);
        EXPECT_FLOAT_EQ(s.y, c.scale.y);
        EXPECT_FLOAT_EQ(s.z, c.scale.z);
        EXPECT_FLOAT_EQ(in.Beam->Shape().TopRadius, c.beam);
        EXPECT_FLOAT_EQ(in.Beam->Shape().BottomRadius, c.beam);
    }
}

// The expected interval is the squared distance of the position from 20: 18 gives 2 * 2 = 4, and 1
// gives 19 * 19 = 361.
TEST_F(Options, AnimationSpeedSetsTheSpinInterval) {
    const struct { int position, interval; } cases[] = {{19, 1}, {1, 361}, {10, 100}, {18, 4}};
    for (const auto& c : cases) {
        sim.Options.SlideBar1.SetPosition(c.position);
        EXPECT_EQ(controls.Timer1.Interval(), c.interval);
    }
}

TEST_F(Options, MouseSensitivityFollowsTheFieldAndIsClampedOnLeaving) {
    platform::SpinEditModel& se1 = sim.Options.se1;
    se1.SetText("7");
    EXPECT_EQ(state.MouseSensitivity, 7.0);
    // An empty field holds no number, so the last good value stays in force.
    se1.SetText("");
    EXPECT_EQ(state.MouseSensitivity, 7.0);
    se1.SetText("25");
    // The limits 1 and 10 are applied on leaving the field: 25 becomes 10, and 0 below becomes 1,
    // without a message.
    se1.Leave();
    EXPECT_EQ(se1.Text(), "10");
    EXPECT_EQ(state.MouseSensitivity, 10.0);
    se1.SetText("0");
    se1.Leave();
    EXPECT_EQ(state.MouseSensitivity, 1.0);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(Options, BackgroundColourAppliesToBothViews) {
    fakes.colours.answers = {0x123456};
    sim.Options.Panel2.Click();
    EXPECT_EQ(controls.GLSceneViewer1.Background(), 0x123456u);
    EXPECT_EQ(controls.GLSceneViewer2.Background(), 0x123456u);
    EXPECT_EQ(sim.Options.Panel2.Colour(), 0x123456u);
    // Its colour dialog is its own: the main window's has accepted nothing yet.
    EXPECT_EQ(controls.ColorDialog1.Colour(), 0u);
}

} // namespace

namespace {

using OptionsWithLattice = testsupport::SimulatorFixture;

int CountBeams(const scene::Instrument& in, bool green) {
    int n = 0;
    for (const scene::LineSegment& s : in.ReflectionCube->Lines()->Segments())
        n += (s.Colour == scene::ColorFromValue(green ? scene::clGreen : scene::clRed));
    return n;
}

TEST_F(OptionsWithLattice, OnlyDetectedReflectionsRemovesAndRestoresTheRedBeamsAtOnce) {
    sim.CellForm.Button2.Click();
    controls.ShutterSwitch.Click();
    controls.TB_Omega.SetPosition(30);
    const int red = CountBeams(in, false), green = CountBeams(in, true);
    // Beams of both colours must exist first, or the comparisons below would hold without showing
    // anything.
    ASSERT_GT(red, 0);
    ASSERT_GT(green, 0);
    sim.Options.cb_DetectedRef.SetChecked(true);
    EXPECT_TRUE(state.OnlyDetectedReflections);
    EXPECT_EQ(CountBeams(in, false), 0);
    EXPECT_EQ(CountBeams(in, true), green);
    sim.Options.cb_DetectedRef.SetChecked(false);
    EXPECT_EQ(CountBeams(in, false), red);
}

TEST_F(OptionsWithLattice, ResetReflectionColorsGreysEveryPointButTheOrigin) {
    sim.CellForm.Button2.Click();
    controls.ShutterSwitch.Click();
    controls.TB_Omega.SetPosition(30);
    sim.Options.Button1.Click();
    const scene::SphereBatch& spheres = *in.LatticeCube->Spheres();
    // The origin is the last sphere, so the loop stops one short of it.
    for (std::size_t i = 0; i + 1 < spheres.Size(); ++i)
        ASSERT_EQ(spheres.Diffuse(i), scene::ColorFromValue(scene::clGray));
    EXPECT_EQ(spheres.Diffuse(spheres.Size() - 1), scene::ColorFromValue(scene::clBlue));
    EXPECT_EQ(in.ReflectionCube->Lines()->Size(), 0u);
}

} // namespace
