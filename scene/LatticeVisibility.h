#pragma once

#include "scene/ExperimentView.h"
#include "scene/SceneNode.h"

namespace scene {

// The reciprocal lattice is shown while the shutter is open or "Always Visible"
// is ticked in the unit cell dialog; each of the two owners reports its half.
class LatticeVisibility {
public:
    LatticeVisibility(scene::SceneNode& latticeCube, scene::ExperimentView& view)
        : latticeCube_(latticeCube), view_(view) {}

    void SetShutterOpen(bool open) {
        shutterOpen_ = open;
        Apply();
    }
    void SetAlwaysVisible(bool always) {
        alwaysVisible_ = always;
        Apply();
    }
    void Apply() { latticeCube_.SetVisible(shutterOpen_ || alwaysVisible_); }
    // Absent points are drawn, or hidden.
    void ShowAbsent(bool shown) { view_.ShowAbsent(shown); }

private:
    scene::SceneNode& latticeCube_;
    scene::ExperimentView& view_;
    bool shutterOpen_ = false;
    bool alwaysVisible_ = false;
};

} // namespace scene
