#pragma once

#include "crystmath/Placement.h"
#include "experiment/ExperimentModel.h"
#include "experiment/InstrumentLayout.h"

// The instrument as the field's processing programs describe an experiment: the beam,
// the goniometer, the detector and the scan, each a value in physical units (ångström,
// millimetres, degrees, seconds). Directions are unit vectors of the instrument's
// frame (y up, the direct beam along −x).
namespace experiment {

// A place on a detector in pixels, unrounded: pixel (i, j) covers
// fast ∈ [i, i + 1), slow ∈ [j, j + 1), so its centre is (i + ½, j + ½).
struct PixelPoint {
    double fast = 0, slow = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The X-ray beam that meets the crystal.
struct Beam {
    double wavelength = SourceState{}.wavelength; // ångström
    crystmath::Vec3d direction = DirectBeamDirection;
    // The sealed tube's beam is unpolarised: imgCIF's ratio (I∥ − I⊥)/(I∥ + I⊥) is 0,
    // which leaves the angle of the polarisation plane's normal (degrees) meaningless.
    double polarisationRatio = 0;
    double polarisationNormal = 0;
    friend bool operator==(const Beam&, const Beam&) = default;
};

// The goniometer at a pose: the ω circle, the fixed χ block on it and the φ circle on χ.
struct Goniometer {
    // Unit axes, right-handed for positive angles: ω's, and φ's as it lies with ω at 0.
    crystmath::Vec3d omegaAxis, phiAxisAtOmegaZero;
    double chi = head::Chi;    // degrees, fixed
    double omega = 0, phi = 0; // degrees, the circles' settings at the pose
    friend bool operator==(const Goniometer&, const Goniometer&) = default;
};

// The area detector: a flat panel of square pixels normal to the 2θ arm, its centre
// where the arm's line meets it at the detector distance.
struct Detector {
    double twoTheta = 0;                            // degrees
    double distanceMm = DetectorState{}.distanceMm; // crystal to panel along the arm
    int fastPixels = detector::PixelsAlongEdge, slowPixels = detector::PixelsAlongEdge;
    double pixelSize = detector::PixelSize; // millimetres, square
    PixelPoint beamCentre{0.5 * detector::PixelsAlongEdge, 0.5 * detector::PixelsAlongEdge};
    // Half the edge of the teaching frame (millimetres), which the panel covers.
    double frameHalfEdge = detector::Millimetres(detector::FrameHalfEdge);
    friend bool operator==(const Detector&, const Detector&) = default;
};

// A rotation scan: `frames` frames, each turning `circle` (ω or φ) by `step` while
// the detector counts for `exposure`; frame k starts at start + k·step.
struct Scan {
    Circle circle = Circle::Omega;
    double start = 0; // degrees
    double step = 0;  // degrees a frame, either sign
    int frames = 0;
    double exposure = ImagingState{}.exposureTime; // seconds a frame

    double FrameStart(int index) const { return start + index * step; }
    // Frame `index` (from 0) alone, as a scan of one frame.
    Scan Frame(int index) const;
    friend bool operator==(const Scan&, const Scan&) = default;
};

Beam BeamOf(const ExperimentModel& model);
// The axes as they lie with the circles at `pose`, for the model's crystal mount.
Goniometer GoniometerOf(const ExperimentModel& model, const CircleAngles& pose);
Detector DetectorOf(const ExperimentModel& model);
// `frames` frames (none when negative) of `step` degrees of `circle`, from its angle at
// `pose`, with the model's exposure.
Scan ScanOf(const ExperimentModel& model, const CircleAngles& pose, Circle circle, double step, int frames);

} // namespace experiment
