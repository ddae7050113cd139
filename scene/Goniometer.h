#pragma once

#include "core/DiffractionEngine.h"

namespace scene {

// The 2θ, ω and φ circles and the detector distance: sliders, read-out drags,
// "Zero" buttons and the spin animation.
class Goniometer {
public:
    Goniometer(core::TSimulationState& state, Instrument& instrument, core::MainControls& controls,
               core::DiffractionEngine& engine);

    void TB_2ThetaChange();
    void TB_OmegaChange();
    void TB_PhiChange();
    // Press on a read-out (any button): remembers the position, focuses the row's slider.
    void P_2ThetaMouseDown(int x, int y);
    void P_OmegaMouseDown(int x, int y);
    void P_PhiMouseDown(int x, int y);
    void P_DetDistMouseDown(int x, int y);
    // Mouse moves over a read-out; they act only while the left button is held.
    void P_2ThetaMouseMove(bool leftHeld, int x, int y);
    void P_OmegaMouseMove(bool leftHeld, int x, int y);
    void P_PhiMouseMove(bool leftHeld, int x, int y);
    void P_DetDistMouseMove(bool leftHeld, int x, int y);
    void Button2Click();  // 2θ "Zero"
    void Button9Click();  // ω "Zero"
    void Button10Click(); // φ "Zero"
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void SpinButton2UpClick();
    void SpinButton2DownClick();
    void Timer1Timer();
    void TBDetectorChange();
    void CheckBox6Click();

private:
    // A circle's slider moved: angle, node, read-out, then the pass.
    void ApplySlider(platform::SlideBarModel& slider, double& angle, SceneNode& circle,
                     platform::TextModel& readout, bool crystalTurns);
    void PressReadout(platform::SlideBarModel& slider, int x, int y);
    void DragCircle(SceneNode& node, platform::SlideBarModel& slider, platform::TextModel& readout,
                    bool clampToArm, int x, int y);
    void SetSpinMode(int mode);

    core::TSimulationState& state_;
    Instrument& in_;
    core::MainControls& controls_;
    core::DiffractionEngine& engine_;
};

} // namespace scene
