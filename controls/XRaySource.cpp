/*
 * Turns the source and Ewald sphere controls into wavelength, sphere geometry and drawing style.
 * Both ways of choosing a wavelength end in SlideBar1Change, which stores it, rebuilds the
 * geometry and runs a diffraction pass; the scale slider only rebuilds the geometry. The
 * wavelength in the shared state is read back from the eLambda display, so the two agree.
 */
#include "controls/XRaySource.h"

#include <array>
#include <cmath>

namespace controls {
namespace {
// Characteristic wavelengths (ångström) of the anodes, in the order of the anode box.
constexpr std::array<double, 6> AnodeWavelengths = {0.5608, 0.7107, 1.5418, 1.7902, 1.9373, 2.2909};
// The sphere's radius is this over the wavelength: about 5.63 at 0.7107 Å and 2.59 at 1.5418 Å.
constexpr double SceneUnitsPerReciprocalAngstrom = 4.0;
constexpr double SliderStepsPerAngstrom = 10000.0;
} // namespace

XRaySource::XRaySource(core::TSimulationState& state, scene::Instrument& instrument,
                       core::MainControls& controls, core::DiffractionEngine& engine,
                       platform::Services& services)
    : state_(state), in_(instrument), controls_(controls), engine_(engine), services_(services) {
    controls_.ComboBox1.OnChange([this] { ComboBox1Change(); });
    controls_.SlideBar1.OnChange([this] { SlideBar1Change(); });
    controls_.TBEwald.OnChange([this] { TBEwaldChange(); });
    controls_.EwaldAlpha.OnChange([this] { EwaldAlphaChange(); });
    controls_.Panel2.OnClick([this] { Panel2Click(); });
    controls_.CheckBox1.OnClick([this] { CheckBox1Click(); });
    controls_.cb_Source.OnClick([this] { cb_SourceClick(); });
}

void XRaySource::UpdateEwaldGeometry() {
    scene::SceneNode& sphere = *in_.Ewald_Sphere;
    // The wavelength is a divisor and must not be zero. The radius has to be set before the
    // lattice is placed, since the last line reads it back.
    sphere.EditShape().Radius = static_cast<float>(SceneUnitsPerReciprocalAngstrom / state_.Wavelength);
    // Position 5 gives a scale of 1.0, position 1 gives 0.6.
    state_.EwaldScale = static_cast<float>(controls_.TBEwald.Position() / 10.0 + 0.5);
    const float s = state_.EwaldScale;
    sphere.SetScale({s, s, s});
    in_.LatticeCube->SetScale({s, s, s});
    // The shape's radius is unscaled, so it is multiplied by `s` to keep the lattice origin on the
    // surface of the scaled sphere.
    in_.LatticeCube->SetPositionX(-s * sphere.Shape().Radius);
}

void XRaySource::ComboBox1Change() {
    const int index = controls_.ComboBox1.ItemIndex();
    // With no entry selected the index is -1; the displayed wavelength then stays and is used as
    // it is.
    if (index >= 0 && index < static_cast<int>(AnodeWavelengths.size()))
        controls_.eLambda.SetValue(AnodeWavelengths[static_cast<std::size_t>(index)]);
    state_.Wavelength = controls_.eLambda.Value();
    // The slider's own handling applies the geometry and runs the pass; with the
    // wavelength just read back from the display there is nothing left to redo.
    controls_.SlideBar1.SetPosition(
        static_cast<int>(std::nearbyint(state_.Wavelength * SliderStepsPerAngstrom)));
    // White must be set after the slider has moved, because SlideBar1Change greys the box to mark
    // a wavelength set by hand.
    controls_.ComboBox1.SetColour(scene::clWhite);
    controls_.GLSceneViewer1.RequestFocus();
}

void XRaySource::SlideBar1Change() {
    controls_.eLambda.SetValue(controls_.SlideBar1.Position() / SliderStepsPerAngstrom);
    state_.Wavelength = controls_.eLambda.Value();
    UpdateEwaldGeometry();
    engine_.UpdateReflections();
    controls_.ComboBox1.SetColour(scene::clGray);
}

void XRaySource::TBEwaldChange() {
    UpdateEwaldGeometry();
}

void XRaySource::EwaldAlphaChange() {
    in_.Ewald_Sphere->EditMaterial().Front.Diffuse.a =
        static_cast<float>(controls_.EwaldAlpha.Position() / 10.0);
}

void XRaySource::Panel2Click() {
    if (!controls_.ColorDialog1.Execute(services_.Colours)) return;
    const std::uint32_t colour = controls_.ColorDialog1.Colour();
    controls_.Panel2.SetColour(colour);
    // The new colour comes with alpha 1, so EwaldAlphaChange must run afterwards to restore the
    // opacity from its slider.
    in_.Ewald_Sphere->EditMaterial().Front.Diffuse = scene::ColorFromValue(colour, 1.0f);
    EwaldAlphaChange();
}

void XRaySource::CheckBox1Click() {
    const bool shown = controls_.CheckBox1.Checked();
    in_.Ewald_Sphere->SetVisible(shown);
    controls_.TBEwald.SetEnabled(shown);
    controls_.EwaldAlpha.SetEnabled(shown);
}

void XRaySource::cb_SourceClick() {
    in_.X_Ray_Source->SetVisible(controls_.cb_Source.Checked());
}

} // namespace controls
