#pragma once

#include "scene/SceneNode.h"

namespace controllers {

// The reciprocal lattice is shown while the shutter is open or "Always Visible"
// is ticked in the unit cell dialog; each of the two owners reports its half.
class LatticeVisibility {
public:
    explicit LatticeVisibility(scene::SceneNode& latticeCube) : latticeCube_(latticeCube) {}

    void SetShutterOpen(bool open) {
        shutterOpen_ = open;
        Apply();
    }
    void SetAlwaysVisible(bool always) {
        alwaysVisible_ = always;
        Apply();
    }
    void Apply() { latticeCube_.SetVisible(shutterOpen_ || alwaysVisible_); }

private:
    scene::SceneNode& latticeCube_;
    bool shutterOpen_ = false;
    bool alwaysVisible_ = false;
};

} // namespace controllers
