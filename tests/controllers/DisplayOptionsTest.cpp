/*
 * Sets the models behind the options controls as a user would and reads the effect in the part
 * that uses it: scene nodes, timer, navigation, imaging state, views. No test calls an update
 * between the two, so each option has to take effect within the call that changes it. The lattice
 * tests at the end first fill the lattice through the cell dialog, work the shutter switch and
 * turn omega, because beams and coloured points come only from such a pass.
 */
#include "support/SimulatorFixture.h"

namespace {

using Options = testsupport::SimulatorFixture;

TEST_F(Options, CrystalAndBeamSizes) {
    // The rows change one box at a time after the first, so a size has to follow from both boxes
    // and not from scaling the last one. Elongation stretches z alone by 2.5 (0.225 to 0.5625);
    // the realistic setting divides crystal and beam by five (0.5625 to 0.1125, 0.125 to 0.025).
    const struct {
        bool realistic, elongated;
        scene::Vec3f scale;
        float beam;
    } cases[] = {{false, false, {0.1125f, 0.15f, 0.225f}, 0.125f},
                 {false, true, {0.1125f, 0.15f, 0.5625f}, 0.125f},
                 {true, true, {0.0225f, 0.03f, 0.1125f}, 0.025f},
                 {true, false, {0.0225f, 0.03f, 0.045f}, 0.025f}};
    for (const auto& c : cases) {
        options.realisticBeam.SetChecked(c.realistic);
        options.elongatedCrystal.SetChecked(c.elongated);
        const scene::Vec3f s = in.crystal->Scale();
        EXPECT_FLOAT_EQ(s.x, c.scale.x);
        EXPECT_FLOAT_EQ(s.y, c.scale.y);
        EXPECT_FLOAT_EQ(s.z, c.scale.z);
        EXPECT_FLOAT_EQ(in.beam->Shape().TopRadius, c.beam);
        EXPECT_FLOAT_EQ(in.beam->Shape().BottomRadius, c.beam);
    }
}

TEST_F(Options, AnimationSpeedSetsTheSpinInterval) {
    // The interval is the square of the distance from position 20: position 10 gives 10 * 10 = 100
    // and position 1 gives 19 * 19 = 361, so a higher position spins faster.
    const struct { int position, interval; } cases[] = {{19, 1}, {1, 361}, {10, 100}, {18, 4}};
    for (const auto& c : cases) {
        options.animationSpeed.SetPosition(c.position);
        EXPECT_EQ(goniometer.spinTimer.Interval(), c.interval);
    }
}

// Text in range counts as it is typed, and an empty field keeps the last value so that retyping
// does not disturb navigation. Leaving the field pulls the value to the nearer limit, 25 to 10 and
// 0 to 1, without a message.
TEST_F(Options, MouseSensitivityFollowsTheFieldAndIsClampedOnLeaving) {
    toolkit::SpinEditModel& sensitivity = options.mouseSensitivity;
    sensitivity.SetText("7");
    EXPECT_EQ(navigation.Sensitivity(), 7.0);
    sensitivity.SetText("");
    EXPECT_EQ(navigation.Sensitivity(), 7.0);
    sensitivity.SetText("25");
    sensitivity.Leave();
    EXPECT_EQ(sensitivity.Text(), "10");
    EXPECT_EQ(navigation.Sensitivity(), 10.0);
    sensitivity.SetText("0");
    sensitivity.Leave();
    EXPECT_EQ(navigation.Sensitivity(), 1.0);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(Options, TheImagesMosaicSpreadAndExposureReachTheModelWhenLeftWithinTheirRange) {
    const struct {
        toolkit::NumericEditModel& field;
        // A pointer to member lets one loop read either value of the imaging state.
        double experiment::ImagingState::*member;
        const char *start, *typed;
        double value;
        const char *outside, *warning, *shownAfter;
    } cases[] = {
        {options.mosaicSpreadField, &experiment::ImagingState::mosaicSpread, "0.30", "0.75", 0.75, "7",
         "Enter a value from 0 to 5 degrees.", "0.75"},
        {options.exposureTimeField, &experiment::ImagingState::exposureTime, "1.000", "2.5", 2.5, "0.0004",
         "Enter a value from 0.001 to 3600 seconds.", "2.500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // The fake keeps messages from one row to the next; without this the second row would
        // still hold the first one's warning and fail its checks.
        fakes.messages.shown.clear();
        EXPECT_EQ(c.field.Text(), c.start);
        const double before = sim.Model().Imaging().*c.member;
        c.field.SetText(c.typed);
        EXPECT_EQ(sim.Model().Imaging().*c.member, before) << "only leaving the field sets it";
        c.field.Leave();
        EXPECT_EQ(sim.Model().Imaging().*c.member, c.value);
        EXPECT_TRUE(fakes.messages.shown.empty());

        // A value outside the range is refused, not clamped: the model keeps the accepted one, and
        // the field shows it again in its own format, so a typed 2.5 comes back as 2.500.
        c.field.SetText(c.outside);
        c.field.Leave();
        ASSERT_EQ(fakes.messages.shown.size(), 1u);
        EXPECT_EQ(fakes.messages.shown[0].text, c.warning);
        EXPECT_EQ(sim.Model().Imaging().*c.member, c.value);
        EXPECT_EQ(c.field.Text(), c.shownAfter);
    }
    // An experiment that brings its own values shows them.
    sim.Lab().SetImaging({0.2, 30});
    EXPECT_EQ(options.mosaicSpreadField.Text(), "0.20");
    EXPECT_EQ(options.exposureTimeField.Text(), "30.000");
}

TEST_F(Options, BackgroundColourAppliesToBothViews) {
    const foundation::Rgb colour{0x123456};
    fakes.colours.answers = {colour};
    // Read before the click, because the swatch takes the chosen colour and the dialog is expected
    // to have opened on the old one.
    const foundation::Rgb first = options.backgroundColour.Colour();
    options.backgroundColour.Click();
    EXPECT_EQ(sim.MainView().Background(), colour);
    EXPECT_EQ(sim.CentringView().Background(), colour);
    EXPECT_EQ(options.backgroundColour.Colour(), colour);
    // Each colour dialog opens on the colour of the swatch it was opened from.
    frameImage.showFrames.SetChecked(true);
    frameImage.frameColour.Click();
    EXPECT_EQ(fakes.colours.openedOn,
              (std::vector<foundation::Rgb>{first, diffraction::DetectorFrame::StartColour}));
}

} // namespace

namespace {

using OptionsWithLattice = testsupport::SimulatorFixture;

// Tells detected from undetected beams only by exact segment colour, so a beam in another shade
// would count as neither.
int CountBeams(const scene::Instrument& in, bool green) {
    int n = 0;
    for (const scene::LineSegment& s : in.reflectionCube->Lines()->Segments())
        n += (s.Colour == scene::ToColor4f(green ? foundation::colours::Green : foundation::colours::Red));
    return n;
}

TEST_F(OptionsWithLattice, OnlyDetectedReflectionsRemovesAndRestoresTheRedBeamsAtOnce) {
    cellDialog.updateButton.Click();
    shutter.shutterSwitch.Click();
    goniometer.Slider(Circle::Omega).SetPosition(30);
    // Both colours must be present at this pose, or the checks below would pass with nothing
    // removed or nothing kept.
    const int red = CountBeams(in, false), green = CountBeams(in, true);
    ASSERT_GT(red, 0);
    ASSERT_GT(green, 0);
    options.onlyDetectedReflections.SetChecked(true);
    EXPECT_TRUE(sim.Model().Display().onlyDetected);
    EXPECT_EQ(CountBeams(in, false), 0);
    EXPECT_EQ(CountBeams(in, true), green);
    // The circles have not moved since the count, so the red beams must come back in the same
    // number without a new turn.
    options.onlyDetectedReflections.SetChecked(false);
    EXPECT_EQ(CountBeams(in, false), red);
}

TEST_F(OptionsWithLattice, ResetReflectionColorsGreysEveryPointButTheOrigin) {
    cellDialog.updateButton.Click();
    shutter.shutterSwitch.Click();
    goniometer.Slider(Circle::Omega).SetPosition(30);
    options.resetColoursButton.Click();
    const scene::SphereBatch& spheres = *in.latticeCube->Spheres();
    // The origin is the last sphere of the batch and keeps its blue, so the loop stops one short
    // of the end.
    for (std::size_t i = 0; i + 1 < spheres.Size(); ++i)
        ASSERT_EQ(spheres.Diffuse(i), scene::ToColor4f(foundation::colours::Grey));
    EXPECT_EQ(spheres.Diffuse(spheres.Size() - 1), scene::ToColor4f(foundation::colours::Blue));
    EXPECT_EQ(in.reflectionCube->Lines()->Size(), 0u);
}

} // namespace
