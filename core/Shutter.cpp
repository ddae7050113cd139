#include "core/Shutter.h"

namespace core {
namespace {
// The shutter's travel time; the program does not respond meanwhile.
constexpr int TravelMilliseconds = 100;
} // namespace

void ApplyLatticeVisibility(scene::Instrument& instrument, const platform::SwitchModel& shutterSwitch,
                            const platform::CheckBoxModel& alwaysVisible) {
    instrument.LatticeCube->SetVisible(shutterSwitch.On() || alwaysVisible.Checked());
}

Shutter::Shutter(scene::Instrument& instrument, MainControls& controls, DiffractionEngine& engine,
                 FrameImage& frame, platform::Services& services,
                 const platform::CheckBoxModel& latticeAlwaysVisible)
    : in_(instrument), controls_(controls), engine_(engine), frame_(frame), services_(services),
      cb_RLVisible_(latticeAlwaysVisible) {
    controls_.ShutterSwitch.OnClick([this] { ShutterSwitchClick(); });
}

void Shutter::ShutterSwitchClick() {
    services_.Events.Pause(TravelMilliseconds);
    const bool open = controls_.ShutterSwitch.On();
    in_.Beam->SetVisible(open);
    in_.Shutter_Lamp->EditMaterial().Front.Diffuse =
        open ? scene::Color4f{1, 0, 0, 1} : scene::Color4f{0.5f, 0.5f, 0.5f, 1};
    ApplyLatticeVisibility(in_, controls_.ShutterSwitch, cb_RLVisible_);
    engine_.AlignLatticeToCrystal();
    // With the shutter closed this pass only removes the beams; the points keep their colours.
    engine_.UpdateReflections();
    if (!open) frame_.ClearFrame();
}

} // namespace core
