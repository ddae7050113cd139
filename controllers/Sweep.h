#pragma once

#include "controllers/Detector.h"
#include "controllers/FrameImage.h"
#include "controllers/Goniometer.h"
#include "lab/Laboratory.h"
#include "toolkit/NumericEditModel.h"

#include <algorithm>
#include <functional>
#include <string>

namespace controllers {

// What a sweep does: the pose it starts from (degrees, scene units), the circle it turns,
// how many frames, by how much a frame, and how long a frame lasts on the timer.
struct SweepPlan {
    Circle circle = Circle::Omega;
    double twoTheta = 0, omega = 0, phi = 0;
    double detectorDistance = 6;
    int frames = 600;
    double step = -0.3;
    int intervalMs = 10;
};

// The sweep dialog ("Automate Single Sweep") and its steps on the sweep timer:
// ω or φ turned by a fixed step per frame, one diffraction pass a frame.
class Sweep {
public:
    Sweep(Goniometer& goniometer, Detector& detector, FrameImage& frame, lab::Laboratory& lab,
          toolkit::Services& services);
    Sweep(const Sweep&) = delete;
    Sweep& operator=(const Sweep&) = delete;

    toolkit::WindowModel window;
    // A field left with a value outside its range says so; the command line refuses such values.
    toolkit::NumericEditModel twoThetaField{1, -180, 180, 0}; // degrees, as far as the arm's slider goes
    toolkit::NumericEditModel omegaField{1, -360, 360, 0};    // degrees, a turn either way
    toolkit::NumericEditModel phiField{1, -360, 360, 0};
    toolkit::NumericEditModel detectorField{2, 0, 20, 6};     // as the detector's slider goes
    toolkit::NumericEditModel intervalField{0, 0, 60000, 10}; // milliseconds a frame
    toolkit::CheckBoxModel omegaScan{true};
    toolkit::CheckBoxModel phiScan{false};
    toolkit::NumericEditModel frameCountField{0, 0, 100000, 600};
    toolkit::NumericEditModel stepField{2, -360, 360, -0.3}; // degrees a frame
    toolkit::ButtonModel goButton{"GO!"};
    toolkit::TimerModel sweepTimer;

    // Selects one of the two exclusive "Scan" radio buttons.
    void SelectScan(bool omega);
    // "GO!" starts a sweep, "STOP!" ends the one that runs.
    void ToggleSweep();
    // Shows `plan` in the dialog with its fields' decimals and starts it, as "GO!" would;
    // a sweep that runs is stopped first. False, with a message, when another motion holds it.
    bool Start(const SweepPlan& plan);
    // The plan as the dialog's fields and scan buttons show it.
    SweepPlan ShownPlan() const;
    // One frame of the sweep; past the last frame the sweep ends.
    void SweepStep();
    bool Sweeping() const { return sweepTimer.Enabled(); }
    // "GO!" starts no sweep while `busy` says another motion turns the circles; a
    // message gives `reason` instead.
    void HoldWhile(std::function<bool()> busy, std::string reason);
    // Frames the running or last sweep takes, and those taken so far.
    int FrameCount() const { return frameCount_; }
    int FramesDone() const { return std::min(frameIndex_, frameCount_); }
    // The circle the running or last sweep turns, and its degrees a frame.
    Circle TurnedCircle() const { return circle_; }
    double Step() const { return step_; }

private:
    void StopSweep();

    Goniometer& goniometer_;
    Detector& detector_;
    FrameImage& frame_;
    lab::Laboratory& lab_;
    toolkit::Services& services_;
    Circle circle_ = Circle::Omega; // the circle the sweep turns
    double step_ = 0;               // degrees a frame
    int frameCount_ = 0;
    int frameIndex_ = 0; // frames taken so far
    std::function<bool()> busy_;
    std::string busyReason_;
};

} // namespace controllers
