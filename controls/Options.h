#pragma once

#include "core/DiffractionEngine.h"

namespace controls {

// The options dialog: crystal and beam size, "Only Detected Reflections",
// mouse sensitivity, background colour of both views, animation speed and the
// colour reset. Its handlers act at once; there is no OK or Cancel.
class TOptions {
public:
    TOptions(core::TSimulationState& state, scene::Instrument& instrument, core::MainControls& controls,
             core::DiffractionEngine& engine, platform::Services& services);

    platform::WindowModel Window;
    platform::CheckBoxModel cb_Realistic{true};
    platform::CheckBoxModel cb_Elongated{false};
    platform::CheckBoxModel cb_DetectedRef{false};
    platform::SpinEditModel se1{1, 10, 4};
    platform::SwatchModel Panel2{0x808000};
    platform::SlideBarModel SlideBar1{1, 19, 18, 1};
    platform::ButtonModel Button1{"Reset Reflection Colors"};
    platform::ColourDialogModel ColorDialog1;

    void cb_RealisticClick();
    void cb_ElongatedClick();
    void cb_DetectedRefClick();
    void se1Change();
    void Panel2Click();
    void SlideBar1Change();
    void Button1Click();

private:
    void ApplySizes();

    core::TSimulationState& state_;
    scene::Instrument& in_;
    core::MainControls& controls_;
    core::DiffractionEngine& engine_;
    platform::Services& services_;
};

} // namespace controls
