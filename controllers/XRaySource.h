#pragma once

#include "engine/DiffractionEngine.h"
#include "toolkit/ControlModels.h"
#include "toolkit/NumericEditModel.h"
#include "toolkit/Services.h"

namespace controllers {

// The X-ray source and Ewald sphere groups: the wavelength from the anode or
// the slider, the sphere's radius and the lattice origin that follow it, and
// how the source and the sphere are shown.
class XRaySource {
public:
    // Picking an anode hands the keyboard to `mainView`.
    XRaySource(scene::Instrument& instrument, engine::DiffractionEngine& engine, toolkit::ViewModel& mainView,
               toolkit::Services& services);
    XRaySource(const XRaySource&) = delete;
    XRaySource& operator=(const XRaySource&) = delete;

    toolkit::CheckBoxModel sourceShown{true};
    // Ångström, as the slider or the anode set it; read-only.
    toolkit::NumericEditModel wavelengthField{4, 0, 0, 0.7107};
    toolkit::ComboBoxModel anodeBox{{"Ag", "Mo", "Cu", "Co", "Fe", "Cr"}, 1};
    // Ten-thousandths of an ångström.
    toolkit::SliderModel wavelengthSlider{1000, 40000, 7107, 3900};

    toolkit::CheckBoxModel sphereShown{false};
    toolkit::SliderModel ewaldScaleSlider{1, 15, 5, 1};
    toolkit::SliderModel ewaldOpacitySlider{1, 10, 5, 1};
    toolkit::SwatchModel sphereColour{{0x6D1D55}};

    double Wavelength() const { return wavelength_; } // ångström
    // The common scale of the Ewald sphere and the reciprocal lattice in the scene.
    float EwaldScale() const { return ewaldScale_; }
    // Sphere radius 4/λ, the scale from its slider, the lattice origin at −scale·radius.
    void UpdateEwaldGeometry();
    // Picks an anode, as choosing it in the box does; false when there is none of that name.
    bool ChooseAnode(const std::string& name);

private:
    void OnAnodeChosen();
    void OnWavelengthSlider();
    void OnOpacityChanged();
    void ChooseSphereColour();
    void OnSphereShownClicked();

    scene::Instrument& in_;
    engine::DiffractionEngine& engine_;
    toolkit::ViewModel& mainView_;
    toolkit::Services& services_;
    double wavelength_ = 0.7107;
    float ewaldScale_ = 1.0f;
};

} // namespace controllers
