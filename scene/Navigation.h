#pragma once

#include "core/SimulationState.h"
#include "scene/Instrument.h"

namespace scene {

// Mouse navigation of the main view: left-drag turns the instrument about the
// world axes, right-drag moves the main camera along z.
class Navigation {
public:
    Navigation(core::TSimulationState& state, Instrument& instrument);

    void GLSceneViewer1MouseDown(int x, int y);
    void GLSceneViewer1MouseMove(bool leftHeld, bool rightHeld, int x, int y);

private:
    core::TSimulationState& state_;
    Instrument& in_;
};

} // namespace scene
