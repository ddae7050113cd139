#pragma once

#include "lab/Laboratory.h"
#include "scene/Instrument.h"
#include "toolkit/LimitedControls.h"
#include "toolkit/Services.h"

namespace controllers {

// The crystal-centring exercise: the camera view and its lamp, the preset
// orientations, the three translations of the goniometer head, "Cheat!" and
// the random re-orientations of the crystal.
class Centring {
public:
    Centring(experiment::ExperimentModel& model, scene::Instrument& instrument, lab::Laboratory& lab,
             toolkit::ViewModel& centringView, toolkit::Services& services);
    Centring(const Centring&) = delete;
    Centring& operator=(const Centring&) = delete;

    toolkit::CheckBoxModel showCamera{true};
    toolkit::CheckBoxModel illuminateCrystal{false};
    toolkit::SliderModel cameraZoom{10, 100, 40, 9};
    toolkit::SliderModel lampIntensity{0, 100, 100, 10};
    // ω and φ presets: A and C look along the head, B and D across it.
    toolkit::ButtonModel presetA{"A"};
    toolkit::ButtonModel presetB{"B"};
    toolkit::ButtonModel presetC{"C"};
    toolkit::ButtonModel presetD{"D"};
    // Translations of the goniometer head, in steps of 10 microns.
    toolkit::SliderModel headX = toolkit::SliderFor(experiment::sliders::HeadSteps, 0, 20);
    toolkit::SliderModel headY = toolkit::SliderFor(experiment::sliders::HeadSteps, 0, 20);
    toolkit::SliderModel headZ = toolkit::SliderFor(experiment::sliders::HeadSteps, 0, 20);
    toolkit::ButtonModel cheatButton{"Cheat!"};
    toolkit::ButtonModel bumpButton{"Bump Xtal"};
    toolkit::ButtonModel bump1000Button{"Bump 1000x"};

    // "Bump Xtal": turns the crystal on the head at random, and a pass.
    void Bump();
    // Mis-centring of the crystal on the head (scene units); y along the rod's z, z along its y.
    const crystmath::Vec3& CrystalOffset() const { return model_.Crystal().miscentring; }

private:
    void ApplyPreset(int omega, int phiWhenAt, int phiAt, int phiOtherwise);
    void MoveHead();
    // The head's sliders show the model's translations.
    void ShowHead();
    void Cheat();
    void Bump1000();

    experiment::ExperimentModel& model_;
    scene::Instrument& in_;
    lab::Laboratory& lab_;
    toolkit::ViewModel& centringView_;
    toolkit::Services& services_;
};

} // namespace controllers
