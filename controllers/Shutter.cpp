#include "controllers/Shutter.h"

#include <cmath>

namespace controllers {
namespace {
// The shutter's travel time; the program does not respond meanwhile.
constexpr int TravelMilliseconds = 100;
} // namespace

Shutter::Shutter(experiment::ExperimentModel& model, lab::Laboratory& lab, FrameImage& frame,
                 LatticeVisibility& latticeVisibility, toolkit::Services& services)
    : model_(model), lab_(lab), frame_(frame), latticeVisibility_(latticeVisibility), services_(services) {
    shutterSwitch.SetHint("Turn the X-ray beam on and off");
    intensitySlider.SetHint("Change the diffraction intensity");
    shutterSwitch.OnClick([this] { OnSwitched(); });
    keepShutterOpen.OnClick([this] { Store(); });
    intensitySlider.OnChange([this] {
        Store();
        lab_.Pass();
    });
    Store();
}

void Shutter::Store() {
    model_.SetShutter({.open = Open(),
                       .keepOpen = keepShutterOpen.Checked(),
                       .intensity = static_cast<double>(intensitySlider.Position())});
}

void Shutter::SetShutterOpen(bool open) {
    if (open != Open()) shutterSwitch.Click();
}

void Shutter::ShowShutter(const experiment::ShutterState& shutter) {
    shutterSwitch.ShowOn(shutter.open);
    keepShutterOpen.ShowChecked(shutter.keepOpen);
    intensitySlider.ShowPosition(static_cast<int>(std::nearbyint(shutter.intensity)));
    Store();
    latticeVisibility_.SetShutterOpen(shutter.open);
}

void Shutter::OnSwitched() {
    services_.Events.Pause(TravelMilliseconds);
    const bool open = Open();
    Store();
    latticeVisibility_.SetShutterOpen(open);
    // With the shutter closed this pass only removes the beams; the points keep their colours.
    lab_.Pass();
    if (!open) frame_.ClearFrame();
}

} // namespace controllers
