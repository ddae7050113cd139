#pragma once

#include "core/DiffractionEngine.h"
#include "core/RandomSource.h"

namespace scene {

// The crystal-centring exercise: camera view settings, the lamp, the preset
// orientations, the three translations of the goniometer head, "Cheat!" and
// the random re-orientations.
class CentringStation {
public:
    CentringStation(core::TSimulationState& state, Instrument& instrument, core::MainControls& controls,
                    core::DiffractionEngine& engine, core::RandomSource& random,
                    platform::Services& services);

    void CameraZoomChange();
    void cb_IlluminateClick();
    void LightIntensityChange();
    void CheckBox2Click();
    void SB_GonioXChange();
    void SB_GonioYChange();
    void SB_GonioZChange();
    void A_ButtonClick();
    void B_ButtonClick();
    void C_ButtonClick();
    void D_ButtonClick();
    void Button3Click();  // "Cheat!"
    void Button11Click(); // "Bump Xtal"
    void Button4Click();  // "Bump 1000x"

private:
    void Preset(int omega, int phiIfAt, int phiAt, int phiOtherwise);
    void Bump();

    core::TSimulationState& state_;
    Instrument& in_;
    core::MainControls& controls_;
    core::DiffractionEngine& engine_;
    core::RandomSource& random_;
    platform::Services& services_;
};

} // namespace scene
