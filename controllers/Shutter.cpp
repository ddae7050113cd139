/*
 * Passes what the user does with the shutter controls to the laboratory, and shows the model's
 * shutter state in the controls whenever the model reports a change to it, wherever that change
 * came from.
 */
#include "controllers/Shutter.h"

#include <cmath>

namespace controllers {
namespace {
// The shutter's travel time; the program does not respond meanwhile.
constexpr int TravelMilliseconds = 100;
} // namespace

Shutter::Shutter(experiment::ExperimentModel& model, lab::Laboratory& lab,
                 scene::LatticeVisibility& latticeVisibility, toolkit::Services& services)
    : model_(model), lab_(lab), latticeVisibility_(latticeVisibility), services_(services) {
    shutterSwitch.SetHint("Turn the X-ray beam on and off");
    intensitySlider.SetHint("Change the diffraction intensity");
    shutterSwitch.OnClick([this] { OnSwitched(); });
    keepShutterOpen.OnClick([this] { lab_.SetKeepShutterOpen(keepShutterOpen.Checked()); });
    intensitySlider.OnChange([this] { lab_.SetIntensity(intensitySlider.Position()); });
    model_.Changed().Connect([this](unsigned parts) {
        if (parts & experiment::changed::Shutter) ShowShutter();
    });
}

void Shutter::SetShutterOpen(bool open) {
    // A click toggles, so it may come only when the state differs; going through it also brings
    // the travel pause.
    if (open != Open()) shutterSwitch.Click();
}

void Shutter::ShowShutter() {
    const experiment::ShutterState& shutter = model_.Shutter();
    shutterSwitch.ShowOn(shutter.open);
    keepShutterOpen.ShowChecked(shutter.keepOpen);
    // With default rounding, halves go to the even number: 12.5 shows as 12.
    intensitySlider.ShowPosition(static_cast<int>(std::nearbyint(shutter.intensity)));
    latticeVisibility_.SetShutterOpen(shutter.open);
}

void Shutter::OnSwitched() {
    // Before the laboratory is told, so the beam changes after the travel time.
    services_.Events.Pause(TravelMilliseconds);
    lab_.SetShutterOpen(shutterSwitch.On());
}

} // namespace controllers
