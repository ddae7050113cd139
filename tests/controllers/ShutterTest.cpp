/*
 * Clicks the shutter switch of a simulated experiment and checks the scene, the detector frame and
 * the reflection colours that result. The switch toggles, so the opening tests click once and the
 * closing test clicks twice. Points are placed before the opening click, because that click is
 * what exposes them; with none placed the beam and lamp still come on, but the frame stays blank.
 */
#include "support/ExperimentFixture.h"

#include <gmock/gmock.h>

namespace {

using ShutterTest = testsupport::ExperimentFixture;

const scene::Color4f LampOn{1, 0, 0, 1};
const scene::Color4f LampOff{0.5f, 0.5f, 0.5f, 1};

// A point at the lattice origin lies on the Ewald sphere in every orientation,
// and its beam runs along the arm at 2θ = 0 into the frame centre.
const std::vector<std::pair<scene::Vec3f, float>> PointOnTheSphere = {{{0, 0, 0}, 0.1f}};

TEST_F(ShutterTest, OpeningShowsTheBeamAndLatticeLightsTheLampAndExposes) {
    PlacePoints(PointOnTheSphere);

    shutter.shutterSwitch.Click();

    EXPECT_THAT(fakes.events.paused, ::testing::ElementsAre(100));
    EXPECT_TRUE(in.beam->Visible());
    EXPECT_EQ(in.shutterLamp->GetMaterial().Front.Diffuse, LampOn);
    EXPECT_TRUE(in.latticeCube->Visible());
    EXPECT_EQ(Beams().size(), 1u);
    EXPECT_GT(WhitePixels(), 0);
    EXPECT_EQ(Spheres().Diffuse(0), scene::ToColor4f(foundation::colours::Red));
}

TEST_F(ShutterTest, OpeningWithoutLatticeShowsNoReflection) {
    shutter.shutterSwitch.Click();

    EXPECT_TRUE(in.beam->Visible());
    EXPECT_EQ(in.shutterLamp->GetMaterial().Front.Diffuse, LampOn);
    EXPECT_TRUE(in.latticeCube->Visible());
    EXPECT_TRUE(Beams().empty());
    EXPECT_EQ(WhitePixels(), 0);
}

TEST_F(ShutterTest, TheOpenShutterShowsTheLatticeTurnedWithTheCrystal) {
    SetAngles({0, 50, 0});

    shutter.shutterSwitch.Click();

    const scene::Vec3f up = in.latticeCube->WorldUp(), crystalUp = in.crystal->WorldUp();
    EXPECT_NEAR(up.x, crystalUp.x, 1e-6);
    EXPECT_NEAR(up.y, crystalUp.y, 1e-6);
    EXPECT_NEAR(up.z, crystalUp.z, 1e-6);
}

// Settings in force when the shutter closes. Only alwaysVisible changes the expected result, as it
// decides whether the lattice stays in view; keepOpen must not stop a click from closing the
// shutter.
struct CloseCase {
    bool alwaysVisible;
    bool keepOpen;
};

class ShutterCloseTest : public testsupport::ExperimentFixture,
                         public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ShutterCloseTest, ClosingRemovesBeamsErasesTheFrameAndKeepsTheColours) {
    const CloseCase c = GetParam();
    PlacePoints(PointOnTheSphere);
    shutter.shutterSwitch.Click();
    // Without white pixels here, the check for an erased frame below would pass on a frame that
    // was never exposed.
    ASSERT_GT(WhitePixels(), 0);
    cellDialog.alwaysVisible.SetChecked(c.alwaysVisible);
    shutter.keepShutterOpen.SetChecked(c.keepOpen);

    shutter.shutterSwitch.Click();

    // One pause of 100 for each click, so closing waits just as opening does.
    EXPECT_THAT(fakes.events.paused, ::testing::ElementsAre(100, 100));
    EXPECT_FALSE(in.beam->Visible());
    EXPECT_EQ(in.shutterLamp->GetMaterial().Front.Diffuse, LampOff);
    EXPECT_EQ(in.latticeCube->Visible(), c.alwaysVisible);
    EXPECT_TRUE(Beams().empty());
    EXPECT_EQ(WhitePixels(), 0);
    // Closing takes away the beams but not the record: the point recorded while open stays red.
    EXPECT_EQ(Spheres().Diffuse(0), scene::ToColor4f(foundation::colours::Red));
}

INSTANTIATE_TEST_SUITE_P(Settings, ShutterCloseTest,
                         ::testing::Values(CloseCase{false, false}, CloseCase{false, true},
                                           CloseCase{true, false}, CloseCase{true, true}));

} // namespace
