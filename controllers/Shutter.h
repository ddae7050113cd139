#pragma once

#include "lab/Laboratory.h"
#include "scene/LatticeVisibility.h"
#include "toolkit/ControlModels.h"
#include "toolkit/LimitedControls.h"
#include "toolkit/Services.h"

namespace controllers {

// The shutter and the exposure: the shutter switch (opening shows the beam and
// the lattice and lights the lamp; closing hides them, dims the lamp and erases
// the frame), "Keep Shutter Open" and the diffraction intensity.
class Shutter {
public:
    Shutter(experiment::ExperimentModel& model, lab::Laboratory& lab,
            scene::LatticeVisibility& latticeVisibility, toolkit::Services& services);
    Shutter(const Shutter&) = delete;
    Shutter& operator=(const Shutter&) = delete;

    toolkit::SwitchModel shutterSwitch;
    // The frame accumulates spots instead of being erased before each pass.
    toolkit::CheckBoxModel keepShutterOpen{false};
    toolkit::SliderModel intensitySlider = toolkit::SliderFor(experiment::sliders::Intensity, 60, 13);

    bool Open() const { return shutterSwitch.On(); }
    // Sets the switch, as a click on it would, when it is not in that state yet.
    void SetShutterOpen(bool open);
    // "Keep Shutter Open".
    void SetKeepOpen(bool keepOpen) { keepShutterOpen.SetChecked(keepOpen); }
    // The diffraction intensity (5 … 140), and a pass.
    void SetIntensity(int intensity) { intensitySlider.SetPosition(intensity); }

private:
    void OnSwitched();
    // The controls show the model's shutter.
    void ShowShutter();

    experiment::ExperimentModel& model_;
    lab::Laboratory& lab_;
    scene::LatticeVisibility& latticeVisibility_;
    toolkit::Services& services_;
};

} // namespace controllers
