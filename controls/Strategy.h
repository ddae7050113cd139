#pragma once

#include "core/FrameImage.h"

namespace controls {

// The sweep dialog ("Automate Single Sweep") and its step routine on Timer2:
// omega or phi turned by a fixed step per frame, one diffraction pass a frame.
class TStrategy {
public:
    TStrategy(core::TSimulationState& state, scene::Instrument& instrument, core::MainControls& controls,
              core::DiffractionEngine& engine, core::FrameImage& frame, platform::Services& services);

    platform::WindowModel Window;
    platform::NumericEditModel E_2T{1, 0, 0, 0};
    platform::NumericEditModel E_Omega{1, 0, 0, 0};
    platform::NumericEditModel E_Phi{1, 0, 0, 0};
    platform::NumericEditModel E_Detector{2, 0, 0, 6};
    platform::NumericEditModel E_Interval{0, 0, 0, 10};
    platform::CheckBoxModel cb_Omega{true};
    platform::CheckBoxModel cb_Phi{false};
    platform::NumericEditModel E_NumFrames{0, 0, 0, 600};
    platform::NumericEditModel E_StepSize{2, 0, 0, -0.3};
    platform::ButtonModel ScanButton{"GO!"};

    // Selects one of the two exclusive "Scan" radio buttons.
    void SelectScan(bool omega);
    void ScanButtonClick();
    void Timer2Timer();
    bool Sweeping() const;

private:
    void StartSweep();
    void StopSweep();

    core::TSimulationState& state_;
    scene::Instrument& in_;
    core::MainControls& controls_;
    core::DiffractionEngine& engine_;
    core::FrameImage& frame_;
    platform::Services& services_;
};

} // namespace controls
