#include "controllers/Shutter.h"

namespace controllers {
namespace {
// The shutter's travel time; the program does not respond meanwhile.
constexpr int TravelMilliseconds = 100;
const scene::Color4f LampOn{1, 0, 0, 1};
const scene::Color4f LampOff{0.5f, 0.5f, 0.5f, 1};
} // namespace

Shutter::Shutter(scene::Instrument& instrument, engine::DiffractionEngine& engine, FrameImage& frame,
                 LatticeVisibility& latticeVisibility, toolkit::Services& services)
    : in_(instrument), engine_(engine), frame_(frame), latticeVisibility_(latticeVisibility),
      services_(services) {
    shutterSwitch.SetHint("Turn the X-ray beam on and off");
    intensitySlider.SetHint("Change the diffraction intensity");
    shutterSwitch.OnClick([this] { OnSwitched(); });
    intensitySlider.OnChange([this] { engine_.UpdateReflections(); });
}

void Shutter::SetShutterOpen(bool open) {
    if (open != Open()) shutterSwitch.Click();
}

void Shutter::OnSwitched() {
    services_.Events.Pause(TravelMilliseconds);
    const bool open = Open();
    in_.beam->SetVisible(open);
    in_.shutterLamp->EditMaterial().Front.Diffuse = open ? LampOn : LampOff;
    latticeVisibility_.SetShutterOpen(open);
    engine_.AlignLatticeToCrystal();
    // With the shutter closed this pass only removes the beams; the points keep their colours.
    engine_.UpdateReflections();
    if (!open) frame_.ClearFrame();
}

} // namespace controllers
