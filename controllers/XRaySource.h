#pragma once

#include "experiment/ExperimentModel.h"
#include "experiment/SliderScales.h"
#include "lab/Laboratory.h"
#include "scene/Instrument.h"
#include "toolkit/ControlModels.h"
#include "toolkit/LimitedControls.h"
#include "toolkit/NumericEditModel.h"
#include "toolkit/Services.h"

namespace controllers {

// The X-ray source and Ewald sphere groups: the wavelength from the anode or
// the slider, the sphere's radius and the lattice origin that follow it, and
// how the source and the sphere are shown.
class XRaySource {
public:
    // Picking an anode hands the keyboard to `mainView`.
    XRaySource(experiment::ExperimentModel& model, scene::Instrument& instrument, lab::Laboratory& lab,
               toolkit::ViewModel& mainView, toolkit::Services& services);
    XRaySource(const XRaySource&) = delete;
    XRaySource& operator=(const XRaySource&) = delete;

    toolkit::CheckBoxModel sourceShown{true};
    // Ångström, as the slider or the anode set it; read-only.
    toolkit::NumericEditModel wavelengthField{4, 0, 0, 0.7107};
    toolkit::ComboBoxModel anodeBox{{"Ag", "Mo", "Cu", "Co", "Fe", "Cr"}, 1};
    // Ten-thousandths of an ångström.
    toolkit::SliderModel wavelengthSlider = toolkit::SliderFor(experiment::sliders::Wavelength, 7107, 3900);

    toolkit::CheckBoxModel sphereShown{false};
    toolkit::SliderModel ewaldScaleSlider = toolkit::SliderFor(experiment::sliders::EwaldScale, 5, 1);
    toolkit::SliderModel ewaldOpacitySlider{1, 10, 5, 1};
    toolkit::SwatchModel sphereColour{{0x6D1D55}};

    double Wavelength() const { return model_.Source().wavelength; } // ångström
    // The common scale of the Ewald sphere and the reciprocal lattice in the scene.
    float EwaldScale() const { return model_.Display().ewaldScale; }
    // The common scale from its slider.
    void UpdateEwaldGeometry();
    // Sets λ through its slider, to the nearest step the slider can show, and runs a pass.
    void SetWavelength(double wavelength);
    // Sets the common scale through its slider, to the nearest step it can show.
    void SetEwaldScale(float scale);
    // Picks an anode, as choosing it in the box does; false when there is none of that name.
    bool ChooseAnode(const std::string& name);

private:
    void OnAnodeChosen();
    void OnWavelengthSlider();
    void OnOpacityChanged();
    void ChooseSphereColour();
    void OnSphereShownClicked();
    // The controls show the model's source.
    void ShowSource();

    experiment::ExperimentModel& model_;
    scene::Instrument& in_;
    lab::Laboratory& lab_;
    toolkit::ViewModel& mainView_;
    toolkit::Services& services_;
    bool slidingWavelength_ = false; // the wavelength slider is setting the source
};

} // namespace controllers
