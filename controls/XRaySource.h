#pragma once

#include "core/DiffractionEngine.h"

namespace controls {

// The X-ray source and Ewald sphere groups: wavelength from the anode or the
// slider, the sphere's radius and the lattice origin that follow it, and how
// the sphere is drawn.
class XRaySource {
public:
    XRaySource(core::TSimulationState& state, scene::Instrument& instrument, core::MainControls& controls,
               core::DiffractionEngine& engine, platform::Services& services);

    // Sphere radius 4/λ, EwaldScale from the "Scale" slider, the lattice origin at −EwaldScale·R.
    void UpdateEwaldGeometry();
    void ComboBox1Change();
    void SlideBar1Change();
    void TBEwaldChange();
    void EwaldAlphaChange();
    void Panel2Click();
    void CheckBox1Click();
    void cb_SourceClick();

private:
    core::TSimulationState& state_;
    scene::Instrument& in_;
    core::MainControls& controls_;
    core::DiffractionEngine& engine_;
    platform::Services& services_;
};

} // namespace controls
