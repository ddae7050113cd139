/*
 * Converts an ExperimentModel into the plain beam, goniometer, detector and scan values, with no
 * state kept between calls. The pose of the goniometer and the scan comes from the caller and need
 * not be the model's own, while the detector's 2θ is read from the model.
 */
#include "experiment/Instrument.h"

#include "experiment/InstrumentKinematics.h"

#include <algorithm>

namespace experiment {

Scan Scan::Frame(int index) const {
    Scan frame = *this;
    // With start 10 and step 0.5, frame 3 starts at 11.5; the index is not checked against the
    // count.
    frame.start = FrameStart(index);
    frame.frames = 1;
    return frame;
}

Beam BeamOf(const ExperimentModel& model) {
    Beam beam;
    beam.wavelength = model.Source().wavelength;
    return beam;
}

Goniometer GoniometerOf(const ExperimentModel& model, const CircleAngles& pose) {
    CircleAngles atOmegaZero = pose;
    // The φ circle rides on ω, so its axis is taken with ω at 0 while the pose's ω is reported
    // beside it.
    atOmegaZero.omega = 0;
    Goniometer goniometer;
    goniometer.omegaAxis = CircleAxis(Circle::Omega, pose, model.Crystal());
    goniometer.phiAxisAtOmegaZero = CircleAxis(Circle::Phi, atOmegaZero, model.Crystal());
    goniometer.omega = pose.omega;
    goniometer.phi = pose.phi;
    return goniometer;
}

Detector DetectorOf(const ExperimentModel& model) {
    Detector detector;
    detector.twoTheta = model.Angle(Circle::TwoTheta);
    detector.distanceMm = model.Detector().distanceMm;
    return detector;
}

Scan ScanOf(const ExperimentModel& model, const CircleAngles& pose, Circle circle, double step, int frames) {
    Scan scan;
    scan.circle = circle;
    scan.start = pose[circle];
    scan.step = step;
    scan.frames = std::max(frames, 0);
    scan.exposure = model.Imaging().exposureTime;
    return scan;
}

} // namespace experiment
