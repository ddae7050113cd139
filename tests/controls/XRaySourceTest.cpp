/*
 * Checks how the source controls shape the Ewald sphere and the lattice. An anode or slider choice
 * sets the wavelength, from which follow the sphere's radius, 4 / wavelength, and the lattice
 * origin, which lies at minus that radius times the scale on x. Some tests also ask whether a
 * diffraction pass ran: they mark the frame first, and a pass wipes the mark.
 */
#include "support/SimulatorFixture.h"

namespace {

using XRaySource = testsupport::SimulatorFixture;

// The slider counts ten-thousandths: 15418 stands for 1.5418, which gives a radius of 4 / 1.5418,
// about 2.594.
TEST_F(XRaySource, PickingAnAnodeSetsWavelengthSphereAndLatticeOrigin) {
    const struct {
        int index;
        const char* display;
        int slider;
        double wavelength;
    } cases[] = {{2, "1.5418", 15418, 1.5418}, {0, "0.5608", 5608, 0.5608}, {5, "2.2909", 22909, 2.2909}};
    for (const auto& c : cases) {
        controls.ComboBox1.Select(c.index);
        EXPECT_EQ(controls.eLambda.Text(), c.display);
        EXPECT_EQ(controls.SlideBar1.Position(), c.slider);
        EXPECT_DOUBLE_EQ(state.Wavelength, c.wavelength);
        EXPECT_FLOAT_EQ(in.Ewald_Sphere->Shape().Radius, static_cast<float>(4 / c.wavelength));
        EXPECT_FLOAT_EQ(in.LatticeCube->Position().x, -1.0f * static_cast<float>(4 / c.wavelength));
        ASSERT_TRUE(controls.ComboBox1.HasColour());
        EXPECT_EQ(controls.ComboBox1.Colour(), scene::clWhite);
    }
}

TEST_F(XRaySource, PickingMoAtAnUnchangedSliderStillReappliesTheGeometry) {
    // A deliberately wrong radius: the slider does not move when Mo is picked again, so only a
    // real reapplication can put 4 / 0.7107 back.
    in.Ewald_Sphere->EditShape().Radius = 1;
    MarkFrame();
    controls.ComboBox1.Select(1);
    EXPECT_FLOAT_EQ(in.Ewald_Sphere->Shape().Radius, 4 / 0.7107f);
    EXPECT_FALSE(FrameMarked());
}

// At the ends the radius is 4 / 0.1 = 40 and 4 / 4 = 1. A wavelength set by slider greys the anode
// box but leaves its last text, Mo.
TEST_F(XRaySource, WavelengthSliderEndsAndTheGreyAnodeBox) {
    const struct {
        int position;
        const char* display;
        float radius;
    } cases[] = {{1000, "0.1000", 40}, {40000, "4.0000", 1}};
    for (const auto& c : cases) {
        controls.SlideBar1.SetPosition(c.position);
        EXPECT_EQ(controls.eLambda.Text(), c.display);
        EXPECT_FLOAT_EQ(in.Ewald_Sphere->Shape().Radius, c.radius);
        EXPECT_EQ(controls.ComboBox1.Colour(), scene::clGray);
        EXPECT_EQ(controls.ComboBox1.Text(), "Mo");
    }
}

// Both positions fit a scale of 0.5 + position / 10: 15 gives 2.0 and 1 gives 0.6. Picking another
// anode changes the radius but keeps the scale, so the origin moves to -2 * radius.
TEST_F(XRaySource, ScaleFollowsTheSliderWithoutAPass) {
    controls.CheckBox1.SetChecked(true);
    controls.TBEwald.SetPosition(15);
    controls.ComboBox1.Select(1);
    EXPECT_EQ(state.EwaldScale, 2.0f);
    EXPECT_EQ(in.Ewald_Sphere->Scale(), (scene::Vec3f{2, 2, 2}));
    EXPECT_EQ(in.LatticeCube->Scale(), (scene::Vec3f{2, 2, 2}));
    EXPECT_FLOAT_EQ(in.LatticeCube->Position().x, -2 * (4 / 0.7107f));
    controls.ComboBox1.Select(0);
    EXPECT_EQ(state.EwaldScale, 2.0f);
    EXPECT_FLOAT_EQ(in.LatticeCube->Position().x, -2 * (4 / 0.5608f));

    MarkFrame();
    controls.TBEwald.SetPosition(1);
    EXPECT_FLOAT_EQ(state.EwaldScale, 0.6f);
    EXPECT_TRUE(FrameMarked()); // the scale runs no pass
}

TEST_F(XRaySource, TransparencyAndSurfaceColour) {
    controls.CheckBox1.SetChecked(true);
    controls.EwaldAlpha.SetPosition(10);
    EXPECT_FLOAT_EQ(in.Ewald_Sphere->GetMaterial().Front.Diffuse.a, 1.0f);
    controls.EwaldAlpha.SetPosition(1);
    EXPECT_FLOAT_EQ(in.Ewald_Sphere->GetMaterial().Front.Diffuse.a, 0.1f);

    // The low byte is red, so 0x0000FF is pure red. The empty second answer plays a cancelled
    // dialog.
    fakes.colours.answers = {0x0000FF, std::nullopt};
    controls.Panel2.Click();
    const scene::Color4f c = in.Ewald_Sphere->GetMaterial().Front.Diffuse;
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    // The new colour must not reset the transparency set by the slider.
    EXPECT_FLOAT_EQ(c.a, 0.1f);
    EXPECT_EQ(controls.Panel2.Colour(), 0x0000FFu);
    controls.Panel2.Click(); // cancelled
    EXPECT_EQ(controls.Panel2.Colour(), 0x0000FFu);
    // The dialog opens on the colour last accepted in it, black the first time.
    EXPECT_EQ(fakes.colours.openedOn, (std::vector<std::uint32_t>{0, 0x0000FF}));
}

TEST_F(XRaySource, VisibilityBoxes) {
    EXPECT_FALSE(controls.TBEwald.Enabled());
    controls.CheckBox1.SetChecked(true);
    EXPECT_TRUE(in.Ewald_Sphere->Visible());
    EXPECT_TRUE(controls.TBEwald.Enabled());
    EXPECT_TRUE(controls.EwaldAlpha.Enabled());
    // Shown explicitly, so that the last check proves hiding the source leaves the beam alone.
    in.Beam->SetVisible(true);
    controls.cb_Source.SetChecked(false);
    EXPECT_FALSE(in.X_Ray_Source->Visible());
    EXPECT_TRUE(in.Beam->Visible());
}

} // namespace
