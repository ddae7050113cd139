#pragma once

#include "core/FrameImage.h"

namespace core {

// The lattice visibility rule: LatticeCube is shown while the shutter is open
// or "Always Visible" is ticked in the unit cell dialog.
void ApplyLatticeVisibility(scene::Instrument& instrument, const platform::SwitchModel& shutterSwitch,
                            const platform::CheckBoxModel& alwaysVisible);

// The shutter switch: opening shows the beam and the lattice and lights the
// lamp; closing hides them, dims the lamp and erases the frame.
class Shutter {
public:
    Shutter(scene::Instrument& instrument, MainControls& controls, DiffractionEngine& engine,
            FrameImage& frame, platform::Services& services,
            const platform::CheckBoxModel& latticeAlwaysVisible);
    Shutter(const Shutter&) = delete;
    Shutter& operator=(const Shutter&) = delete;

    void ShutterSwitchClick();

private:
    scene::Instrument& in_;
    MainControls& controls_;
    DiffractionEngine& engine_;
    FrameImage& frame_;
    platform::Services& services_;
    const platform::CheckBoxModel& cb_RLVisible_;
};

} // namespace core
