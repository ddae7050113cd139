#pragma once

#include "experiment/ExperimentModel.h"

namespace lab {

// Where a detector frame was taken: its place among the frames of its sweep, the circles
// as it began, the turning circle's range over it, the detector's distance and λ.
struct FrameSetting {
    int series = 0;                 // the same for every frame of one sweep, new for each sweep or still
    bool still = false;             // simulated at a pose, outside any sweep
    int number = 1;                 // from 1
    int count = 1;                  // of its sweep
    experiment::CircleAngles start; // degrees, as the frame began
    experiment::Circle circle = experiment::Circle::Omega; // the circle turning over it
    double from = 0, to = 0;                               // that circle over the frame, degrees
    double distanceMm = 0;
    double wavelength = 0; // ångström
};

// What a frame depends on that a student moves between frames: the circles, the
// detector's distance and λ.
struct InstrumentPose {
    experiment::CircleAngles angles;
    double distanceMm = 0;
    double wavelength = 0; // ångström
    friend bool operator==(const InstrumentPose&, const InstrumentPose&) = default;
};

InstrumentPose PoseOf(const experiment::ExperimentModel& model);

} // namespace lab
