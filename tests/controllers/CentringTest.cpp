/*
 * Exercises the centring controls on a whole simulator: head sliders, cheat, presets, bumps,
 * camera and lamp. A test works a control and reads the effect from another slider, the scene or
 * the messages shown. One step of a head slider moves the rod by 0.001 scene units, and the phi
 * frame's y and z lie along the scene's z and y.
 */
#include "support/SimulatorFixture.h"

namespace {

using CentringStation = testsupport::SimulatorFixture;

TEST_F(CentringStation, CheatReportsTheErrorAndCentresWithTiesToEven) {
    // The cheat sets each slider to the negated offset in steps of 0.001: -12.3 becomes -12, 45.6
    // becomes 46 and -0.7 becomes -1. The second click reports what the rounding left, for x
    // 0.0123 - 0.012 = 0.0003, shown as 3.
    sim.Lab().MisCentreCrystal({0.0123, -0.0456, 0.0007});
    centring.cheatButton.Click();
    EXPECT_EQ(centring.headX.Position(), -12);
    EXPECT_EQ(centring.headY.Position(), 46);
    EXPECT_EQ(centring.headZ.Position(), -1);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "You were off by: dx = 123, dy = -456, dz = 7 microns");
    centring.cheatButton.Click();
    EXPECT_EQ(fakes.messages.shown[1].text, "You were off by: dx = 3, dy = 4, dz = -3 microns");

    // 12.5 lies halfway between two steps; rounding halves away from zero would give -13, so this
    // input tells the two rules apart.
    sim.Lab().MisCentreCrystal({0.0125, 0, 0});
    centring.cheatButton.Click();
    EXPECT_EQ(centring.headX.Position(), -12); // 12.5 rounds to the even 12
}

TEST_F(CentringStation, TranslationSlidersMoveTheRodInThePhiFrame) {
    // The crystal starts off centre, and the rod's position is the sum of that offset and the
    // sliders, so the offset is part of each expected value.
    const crystmath::Vec3 offset = centring.CrystalOffset();
    centring.headX.SetPosition(10);
    centring.headY.SetPosition(-20);
    centring.headZ.SetPosition(30);
    const scene::Vec3f p = in.brassRod->Position();
    EXPECT_FLOAT_EQ(p.x, static_cast<float>(0.010 + offset.x));
    EXPECT_FLOAT_EQ(p.z, static_cast<float>(-0.020 + offset.y));
    EXPECT_FLOAT_EQ(p.y, static_cast<float>(0.030 + offset.z + 8.5));
}

TEST_F(CentringStation, StartUpMisCentringIsWithinRangeAndOnTheRod) {
    for (double o : {centring.CrystalOffset().x, centring.CrystalOffset().y, centring.CrystalOffset().z}) {
        // The range is lopsided: steps of 0.0001 from -0.05 to 0.0499 make 1000 values. The 1e-12
        // allows for binary rounding at the upper end.
        EXPECT_GE(o, -0.05);
        EXPECT_LE(o, 0.0499 + 1e-12);
        EXPECT_NEAR(o * 10000, std::nearbyint(o * 10000), 1e-9);
    }
    const scene::Vec3f p = in.brassRod->Position();
    EXPECT_FLOAT_EQ(p.x, static_cast<float>(centring.CrystalOffset().x));
    EXPECT_FLOAT_EQ(p.z, static_cast<float>(centring.CrystalOffset().y));
    EXPECT_FLOAT_EQ(p.y, static_cast<float>(centring.CrystalOffset().z + 8.5));
}

TEST_F(CentringStation, PresetsToggleThePhiHead) {
    const struct {
        toolkit::ButtonModel& button;
        int omega;
        std::vector<int> phis;
    } cases[] = {{centring.presetA, -30, {180, 0, 180}},
                 {centring.presetB, -30, {90, -90, 90}},
                 {centring.presetC, 150, {180, 0, 180}},
                 {centring.presetD, 150, {90, -90, 90}}};
    for (const auto& c : cases) {
        // The expected toggles start from phi 0, and the preset before leaves phi at 180 or 90.
        // From 0, presetA gives 180, 0, 180 and presetB gives 90, -90, 90, while omega stays put.
        goniometer.Slider(Circle::Phi).SetPosition(0);
        std::vector<int> phis;
        for (int i = 0; i < 3; ++i) {
            c.button.Click();
            phis.push_back(goniometer.Slider(Circle::Phi).Position());
        }
        EXPECT_EQ(goniometer.Slider(Circle::Omega).Position(), c.omega);
        EXPECT_EQ(goniometer.Angle(Circle::Omega), c.omega);
        EXPECT_EQ(phis, c.phis) << c.button.Caption();
    }
}

TEST_F(CentringStation, BumpsTurnTheCrystalButKeepItsPlace) {
    const scene::Vec3f position = in.crystal->WorldPosition();
    const scene::Vec3f rod = in.brassRod->Position();
    const scene::Vec3f up = in.crystal->Up();
    centring.bumpButton.Click();
    EXPECT_EQ(in.crystal->WorldPosition(), position);
    EXPECT_EQ(in.brassRod->Position(), rod);
    EXPECT_NE(in.crystal->Up(), up);
    EXPECT_EQ(centring.headX.Position(), 0);
    // The lattice follows the crystal.
    const scene::Vec3f latticeUp = in.latticeCube->Up();
    // The crystal's up direction is taken from the world into the instrument's frame, as
    // latticeCube's Up is compared there.
    const scene::Vec3f expected = in.instrumentRoot->WorldToLocal(in.crystal->WorldUp(), 0);
    EXPECT_NEAR(latticeUp.x, expected.x, 1e-6);
    EXPECT_NEAR(latticeUp.y, expected.y, 1e-6);
}

TEST_F(CentringStation, BumpThousandTimesDisablesTheButtonAndShowsProgress) {
    std::vector<std::pair<bool, std::string>> seen;
    centring.bump1000Button.Refreshed().Connect([&](bool) {
        seen.emplace_back(centring.bump1000Button.Enabled(), centring.bump1000Button.Caption());
    });
    centring.bump1000Button.Click();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FALSE(seen[1].first);
    bool progressShown = false;
    // The first refresh and the last two are left out, as the button need not be disabled there.
    // Writing i + 2 < size avoids an unsigned subtraction.
    for (std::size_t i = 1; i + 2 < seen.size(); ++i) {
        EXPECT_FALSE(seen[i].first);
        progressShown = progressShown || seen[i].second == "500/1000";
    }
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(centring.bump1000Button.Enabled());
    EXPECT_EQ(centring.bump1000Button.Caption(), "Bump 1000x");
}

TEST_F(CentringStation, ViewAndLampSettings) {
    centring.cameraZoom.SetPosition(80);
    EXPECT_EQ(in.centringCamera->Camera().SceneScale, 80.0f);
    // At intensity 0 the lamp is still dark; only illuminateCrystal makes it shine, and hiding the
    // camera later leaves it lit.
    centring.lampIntensity.SetPosition(0);
    EXPECT_EQ(in.cameraLamp->Light().LinearAttenuation, 0.5f);
    EXPECT_FALSE(in.cameraLamp->Light().Shining);
    centring.illuminateCrystal.SetChecked(true);
    EXPECT_TRUE(in.cameraLamp->Light().Shining);
    centring.showCamera.SetChecked(false);
    EXPECT_FALSE(in.cameraLens->Visible());
    EXPECT_FALSE(sim.CentringView().Visible());
    EXPECT_TRUE(in.cameraLamp->Light().Shining);
}

} // namespace
