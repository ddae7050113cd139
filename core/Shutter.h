#pragma once

#include "core/FrameImage.h"

namespace core {

// The shutter switch: opening shows the beam and the lattice and lights the
// lamp; closing hides them, dims the lamp and erases the frame.
class Shutter {
public:
    Shutter(scene::Instrument& instrument, MainControls& controls, DiffractionEngine& engine, FrameImage& frame,
            platform::Services& services, const platform::CheckBoxModel& latticeAlwaysVisible);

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
