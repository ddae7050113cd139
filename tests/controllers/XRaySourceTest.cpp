/*
 * Works the X-ray source's controls and checks the Ewald sphere, the lattice and the detector
 * frame that follow from them. The anode box and the wavelength slider both set the wavelength,
 * which gives the sphere a radius of 4 / wavelength and puts the lattice origin that far along
 * negative x, times the scale. A wavelength pick exposes the frame anew, while a change of scale
 * must not, which the tests tell by marking the frame first.
 */
#include "support/SimulatorFixture.h"

namespace {

using XRaySource = testsupport::SimulatorFixture;

// The slider counts ten-thousandths of the wavelength: 15418 stands for 1.5418, which gives a
// radius of about 2.594.
TEST_F(XRaySource, PickingAnAnodeSetsWavelengthSphereAndLatticeOrigin) {
    const struct {
        int index;
        const char* display;
        int slider;
        double wavelength;
    } cases[] = {{2, "1.5418", 15418, 1.5418}, {0, "0.5608", 5608, 0.5608}, {5, "2.2909", 22909, 2.2909}};
    for (const auto& c : cases) {
        source.anodeBox.Select(c.index);
        EXPECT_EQ(source.wavelengthField.Text(), c.display);
        EXPECT_EQ(source.wavelengthSlider.Position(), c.slider);
        EXPECT_DOUBLE_EQ(source.Wavelength(), c.wavelength);
        EXPECT_FLOAT_EQ(in.ewaldSphere->Shape().Radius, static_cast<float>(4 / c.wavelength));
        EXPECT_FLOAT_EQ(in.latticeCube->Position().x, -1.0f * static_cast<float>(4 / c.wavelength));
        ASSERT_TRUE(source.anodeBox.HasColour());
        EXPECT_EQ(source.anodeBox.Colour(), foundation::colours::White);
    }
}

TEST_F(XRaySource, PickingMoAtAnUnchangedSliderStillDiffracts) {
    MarkFrame();
    source.anodeBox.Select(1);
    EXPECT_FLOAT_EQ(in.ewaldSphere->Shape().Radius, 4 / 0.7107f);
    // The mark is gone, so the pick ran a pass even though it left the slider where it was.
    EXPECT_FALSE(FrameMarked());
}

// The radius at both ends of the slider: 4 / 0.1 = 40 and 4 / 4 = 1. Moving the slider by hand
// greys the anode box but leaves its last text standing.
TEST_F(XRaySource, WavelengthSliderEndsAndTheGreyAnodeBox) {
    const struct {
        int position;
        const char* display;
        float radius;
    } cases[] = {{1000, "0.1000", 40}, {40000, "4.0000", 1}};
    for (const auto& c : cases) {
        source.wavelengthSlider.SetPosition(c.position);
        EXPECT_EQ(source.wavelengthField.Text(), c.display);
        EXPECT_FLOAT_EQ(in.ewaldSphere->Shape().Radius, c.radius);
        EXPECT_EQ(source.anodeBox.Colour(), foundation::colours::Grey);
        EXPECT_EQ(source.anodeBox.Text(), "Mo");
    }
}

TEST_F(XRaySource, ScaleFollowsTheSliderWithoutAPass) {
    // The scale slider is disabled until the sphere is shown.
    source.sphereShown.SetChecked(true);
    source.ewaldScaleSlider.SetPosition(15);
    source.anodeBox.Select(1);
    // Both positions tried here fit 0.5 + position / 10: 15 gives 2.0 and 1 gives 0.6.
    EXPECT_EQ(source.EwaldScale(), 2.0f);
    EXPECT_EQ(in.ewaldSphere->Scale(), (scene::Vec3f{2, 2, 2}));
    EXPECT_EQ(in.latticeCube->Scale(), (scene::Vec3f{2, 2, 2}));
    EXPECT_FLOAT_EQ(in.latticeCube->Position().x, -2 * (4 / 0.7107f));
    source.anodeBox.Select(0);
    // A new anode changes the radius but keeps the scale, so the lattice origin moves to -2 times
    // the new radius.
    EXPECT_EQ(source.EwaldScale(), 2.0f);
    EXPECT_FLOAT_EQ(in.latticeCube->Position().x, -2 * (4 / 0.5608f));

    MarkFrame();
    source.ewaldScaleSlider.SetPosition(1);
    EXPECT_FLOAT_EQ(source.EwaldScale(), 0.6f);
    EXPECT_TRUE(FrameMarked()); // the scale runs no pass
}

TEST_F(XRaySource, TransparencyAndSurfaceColour) {
    source.sphereShown.SetChecked(true);
    source.ewaldOpacitySlider.SetPosition(10);
    EXPECT_FLOAT_EQ(in.ewaldSphere->GetMaterial().Front.Diffuse.a, 1.0f);
    source.ewaldOpacitySlider.SetPosition(1);
    EXPECT_FLOAT_EQ(in.ewaldSphere->GetMaterial().Front.Diffuse.a, 0.1f);

    // Answers for two openings of the colour dialog, in order; the empty one stands for a cancel.
    fakes.colours.answers = {foundation::colours::Red, std::nullopt};
    const foundation::Rgb first = source.sphereColour.Colour();
    source.sphereColour.Click();
    const scene::Color4f c = in.ewaldSphere->GetMaterial().Front.Diffuse;
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    // The dialog picks only the colour; the opacity set by the slider must survive it.
    EXPECT_FLOAT_EQ(c.a, 0.1f);
    EXPECT_EQ(source.sphereColour.Colour(), foundation::colours::Red);
    source.sphereColour.Click(); // cancelled
    EXPECT_EQ(source.sphereColour.Colour(), foundation::colours::Red);
    // The dialog opens on the sphere's colour.
    EXPECT_NE(first, foundation::colours::Black);
    EXPECT_EQ(fakes.colours.openedOn, (std::vector<foundation::Rgb>{first, foundation::colours::Red}));
}

TEST_F(XRaySource, VisibilityBoxes) {
    EXPECT_FALSE(source.ewaldScaleSlider.Enabled());
    source.sphereShown.SetChecked(true);
    EXPECT_TRUE(in.ewaldSphere->Visible());
    EXPECT_TRUE(source.ewaldScaleSlider.Enabled());
    EXPECT_TRUE(source.ewaldOpacitySlider.Enabled());
    // Shown by hand, to prove that hiding the source leaves the beam alone.
    in.beam->SetVisible(true);
    source.sourceShown.SetChecked(false);
    EXPECT_FALSE(in.xRaySource->Visible());
    EXPECT_TRUE(in.beam->Visible());
}

} // namespace
