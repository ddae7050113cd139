#pragma once

#include "core/DiffractionEngine.h"

namespace core {

// The detector frame: clearing it, and the frame controls of the detector group
// and the frame window.
class FrameImage {
public:
    FrameImage(TSimulationState& state, MainControls& controls, DiffractionEngine& engine,
               platform::Services& services);
    FrameImage(const FrameImage&) = delete;
    FrameImage& operator=(const FrameImage&) = delete;

    // Erases the used square to FrameColor and shows the erased frame.
    void ClearFrame();
    void cb_ShowFramesClick();
    void Panel1Click();
    void TB_FrameSizeChange();
    // The user closed the frame window.
    void FormClose();

private:
    TSimulationState& state_;
    MainControls& controls_;
    DiffractionEngine& engine_;
    platform::Services& services_;
};

} // namespace core
