#pragma once

#include "lab/Laboratory.h"
#include "scene/Instrument.h"
#include "toolkit/LimitedControls.h"
#include "toolkit/NumericEditModel.h"
#include "toolkit/Services.h"

namespace controllers {

// The options dialog: crystal and beam size, "Only Detected Reflections",
// mouse sensitivity, background colour of both views, animation speed and the
// colour reset. Its handlers act at once; there is no OK or Cancel.
class DisplayOptions {
public:
    DisplayOptions(experiment::ExperimentModel& model, scene::Instrument& instrument, lab::Laboratory& lab,
                   toolkit::ViewModel& mainView, toolkit::ViewModel& centringView,
                   toolkit::Services& services);
    DisplayOptions(const DisplayOptions&) = delete;
    DisplayOptions& operator=(const DisplayOptions&) = delete;

    toolkit::WindowModel window;
    toolkit::CheckBoxModel realisticBeam{true};
    toolkit::CheckBoxModel elongatedCrystal{false};
    toolkit::CheckBoxModel onlyDetectedReflections{false};
    toolkit::SpinEditModel mouseSensitivity{1, 10, 4};
    toolkit::SwatchModel backgroundColour{foundation::colours::Teal};
    // The spin animation's speed: its timer ticks every SpinInterval ms.
    toolkit::SliderModel animationSpeed{1, 19, 18, 1};
    toolkit::ButtonModel resetColoursButton{"Reset Reflection Colors"};
    // The crystal's mosaic spread (degrees, full width at half maximum) that spreads
    // each reflection of the detector images over frames, and each frame's exposure.
    toolkit::NumericEditModel mosaicSpreadField = toolkit::FieldFor(experiment::fields::MosaicSpread, 0.3);
    toolkit::NumericEditModel exposureTimeField = toolkit::FieldFor(experiment::fields::ExposureTime, 1);

    // "Only Detected Reflections", and a pass.
    void SetOnlyDetected(bool onlyDetected) { onlyDetectedReflections.SetChecked(onlyDetected); }
    int SpinInterval() const { return (20 - animationSpeed.Position()) * (20 - animationSpeed.Position()); }
    // Degrees of view rotation per 10 pixels of drag; nothing while the field shows no number.
    std::optional<double> Sensitivity() const;

private:
    void ApplySizes();
    void ChooseBackgroundColour();
    // Sets the model's imaging `member` from `field` when it is left within its range,
    // warns of a value outside it, and shows the model's value whenever it changes.
    void BindImagingField(toolkit::NumericEditModel& field, double experiment::ImagingState::*member,
                          const char* unit);

    experiment::ExperimentModel& model_;
    scene::Instrument& in_;
    lab::Laboratory& lab_;
    toolkit::ViewModel& mainView_;
    toolkit::ViewModel& centringView_;
    toolkit::Services& services_;
};

} // namespace controllers
