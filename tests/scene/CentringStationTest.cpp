/*
 * Drives the simulator through its sliders, buttons and check boxes and checks what arrives in the
 * shared state, the scene nodes and the recorded messages. The fixture is built anew for each
 * test, so slider positions and bumps do not carry over from one test to the next. Within a test
 * the order of clicks matters, since later expectations build on positions set earlier.
 */
#include "support/SimulatorFixture.h"

namespace {

using CentringStation = testsupport::SimulatorFixture;

TEST_F(CentringStation, CheatReportsTheErrorAndCentresWithTiesToEven) {
    // A slider step is 0.001 and the message counts in 0.0001: an x offset of 0.0123 is reported
    // as 123 and cancelled by slider position -12, the nearest whole step with the sign reversed.
    state.CrystalOffset = {0.0123, -0.0456, 0.0007};
    controls.CheatButton.Click();
    EXPECT_EQ(controls.SB_GonioX.Position(), -12);
    EXPECT_EQ(controls.SB_GonioY.Position(), 46);
    EXPECT_EQ(controls.SB_GonioZ.Position(), -1);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "You were off by: dx = 123, dy = -456, dz = 7 microns");
    // The second report includes the slider correction, so only the rounding remainder is left:
    // 0.0123 - 0.012 = 0.0003 gives dx = 3, and 0.0007 - 0.001 gives dz = -3.
    controls.CheatButton.Click();
    EXPECT_EQ(fakes.messages.shown[1].text, "You were off by: dx = 3, dy = 4, dz = -3 microns");

    state.CrystalOffset = {0.0125, 0, 0};
    controls.CheatButton.Click();
    EXPECT_EQ(controls.SB_GonioX.Position(), -12); // 12.5 rounds to the even 12
}

TEST_F(CentringStation, TranslationSlidersMoveTheRodInThePhiFrame) {
    const crystmath::TVec3 offset = state.CrystalOffset;
    controls.SB_GonioX.SetPosition(10);
    controls.SB_GonioY.SetPosition(-20);
    controls.SB_GonioZ.SetPosition(30);
    // The scene's y and z are swapped against the offset's: the Y slider moves the rod along scene
    // z, and the Z slider along scene y, where the rod's rest height of 8.5 is added.
    const scene::Vec3f p = in.Brass_Rod->Position();
    EXPECT_FLOAT_EQ(p.x, static_cast<float>(0.010 + offset.x));
    EXPECT_FLOAT_EQ(p.z, static_cast<float>(-0.020 + offset.y));
    EXPECT_FLOAT_EQ(p.y, static_cast<float>(0.030 + offset.z + 8.5));
}

TEST_F(CentringStation, StartUpMisCentringIsWithinRangeAndOnTheRod) {
    for (double o : {state.CrystalOffset.x, state.CrystalOffset.y, state.CrystalOffset.z}) {
        EXPECT_GE(o, -0.05);
        EXPECT_LE(o, 0.0499 + 1e-12);
        // Offsets are whole multiples of 0.0001, from -500 to 499 of them.
        EXPECT_NEAR(o * 10000, std::nearbyint(o * 10000), 1e-9);
    }
    const scene::Vec3f p = in.Brass_Rod->Position();
    EXPECT_FLOAT_EQ(p.x, static_cast<float>(state.CrystalOffset.x));
    EXPECT_FLOAT_EQ(p.z, static_cast<float>(state.CrystalOffset.y));
    EXPECT_FLOAT_EQ(p.y, static_cast<float>(state.CrystalOffset.z + 8.5));
}

TEST_F(CentringStation, PresetsToggleThePhiHead) {
    const struct {
        platform::ButtonModel& button;
        int omega;
        std::vector<int> phis;
    } cases[] = {{controls.A_Button, -30, {180, 0, 180}},
                 {controls.B_Button, -30, {90, -90, 90}},
                 {controls.C_Button, 150, {180, 0, 180}},
                 {controls.D_Button, 150, {90, -90, 90}}};
    for (const auto& c : cases) {
        // Starting from phi 0 fixes the first click's result: A goes to 180, back to 0, then 180
        // again, while B goes to 90 and then alternates with -90.
        controls.TB_Phi.SetPosition(0);
        std::vector<int> phis;
        for (int i = 0; i < 3; ++i) {
            c.button.Click();
            phis.push_back(controls.TB_Phi.Position());
        }
        EXPECT_EQ(controls.TB_Omega.Position(), c.omega);
        EXPECT_EQ(state.OmegaAngle, c.omega);
        EXPECT_EQ(phis, c.phis) << c.button.Caption();
    }
}

TEST_F(CentringStation, BumpsTurnTheCrystalButKeepItsPlace) {
    const scene::Vec3f position = in.Crystal->WorldPosition();
    const scene::Vec3f rod = in.Brass_Rod->Position();
    const scene::Vec3f up = in.Crystal->Up();
    controls.BumpButton.Click();
    EXPECT_EQ(in.Crystal->WorldPosition(), position);
    EXPECT_EQ(in.Brass_Rod->Position(), rod);
    EXPECT_NE(in.Crystal->Up(), up);
    EXPECT_EQ(controls.SB_GonioX.Position(), 0);
    // The lattice follows the crystal.
    const scene::Vec3f latticeUp = in.LatticeCube->Up();
    // The final 0 converts the crystal's up vector as a direction, so the parent's position does
    // not enter.
    const scene::Vec3f expected = in.DummyCube1->WorldToLocal(in.Crystal->WorldUp(), 0);
    EXPECT_NEAR(latticeUp.x, expected.x, 1e-6);
    EXPECT_NEAR(latticeUp.y, expected.y, 1e-6);
}

TEST_F(CentringStation, BumpThousandTimesDisablesTheButtonAndShowsProgress) {
    std::vector<std::pair<bool, std::string>> seen;
    controls.Bump1000Button.SetViewListener([&](bool) {
        seen.emplace_back(controls.Bump1000Button.Enabled(), controls.Bump1000Button.Caption());
    });
    controls.Bump1000Button.Click();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FALSE(seen[1].first);
    bool progressShown = false;
    // The first snapshot and the last two are skipped, because the button can be enabled there
    // while its caption and state change one after the other. Writing i + 2 keeps the unsigned
    // arithmetic from wrapping.
    for (std::size_t i = 1; i + 2 < seen.size(); ++i) {
        EXPECT_FALSE(seen[i].first);
        progressShown = progressShown || seen[i].second == "500/1000";
    }
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(controls.Bump1000Button.Enabled());
    EXPECT_EQ(controls.Bump1000Button.Caption(), "Bump 1000x");
}

TEST_F(CentringStation, ViewAndLampSettings) {
    controls.CameraZoom.SetPosition(80);
    EXPECT_EQ(in.GLCamera2->Camera().SceneScale, 80.0f);
    controls.LightIntensity.SetPosition(0);
    EXPECT_EQ(in.CameraLamp->Light().LinearAttenuation, 0.5f);
    EXPECT_FALSE(in.CameraLamp->Light().Shining);
    controls.cb_Illuminate.SetChecked(true);
    EXPECT_TRUE(in.CameraLamp->Light().Shining);
    // Hiding the lens and its viewer leaves the lamp as it was.
    controls.CheckBox2.SetChecked(false);
    EXPECT_FALSE(in.CameraLens->Visible());
    EXPECT_FALSE(controls.GLSceneViewer2.Visible());
    EXPECT_TRUE(in.CameraLamp->Light().Shining);
}

} // namespace
