#pragma once

#include "experiment/ExperimentModel.h"

namespace lab {

// What a sweep does: the pose it starts from (degrees; the detector in mm), the
// circle it turns (ω or φ), how many frames, and by how many degrees a frame.
struct SweepPlan {
    experiment::Circle circle = experiment::Circle::Omega;
    double twoTheta = 0, omega = 0, phi = 0;
    double detectorDistance = 60;
    int frames = 600;
    double step = -0.3;
    friend bool operator==(const SweepPlan&, const SweepPlan&) = default;
};

// How far the running, or the last, sweep has come.
struct SweepProgress {
    experiment::Circle circle = experiment::Circle::Omega;
    double step = 0; // degrees a frame, below one turn
    int frames = 0;
    int framesDone = 0;
    bool running = false;
};

} // namespace lab
