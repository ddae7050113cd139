#pragma once

#include "crystmath/Placement.h"
#include "experiment/Instrument.h"

#include <optional>

namespace imaging {

using experiment::PixelPoint;

// The physical area detector, an experiment::Detector placed in the instrument's frame:
// its panel perpendicular to the 2θ arm, its beam centre where the arm's line meets it
// at the detector distance. Its millimetres follow
// experiment::detector::MillimetresPerSceneUnit, and its edge is the teaching frame's
// 6.25 scene units, so the two cover the same solid angle at every distance.
// Directions are unit vectors of the instrument's frame, as the diffraction pass gives
// them (the direct beam runs along −x, y is up).
//
// The fast (column) axis runs along the ω circle's axis and the slow (row) axis is
// normal × fast, so an ω sweep at 2θ = 0 has the layout of a single-axis image
// whose rotation axis runs along the rows.
class PhysicalDetector {
public:
    // `omegaAxis` the ω circle's unit axis (instrument frame), which the 2θ turn leaves in place.
    PhysicalDetector(const experiment::Detector& detector, crystmath::Vec3d omegaAxis);

    const experiment::Detector& Geometry() const { return detector_; }
    int Width() const { return detector_.fastPixels; }
    int Height() const { return detector_.slowPixels; }
    double PixelSize() const { return detector_.pixelSize; } // millimetres
    double DistanceMm() const { return detector_.distanceMm; }
    double TwoTheta() const { return detector_.twoTheta; }
    PixelPoint BeamCentre() const { return detector_.beamCentre; }
    // Unit vectors of the instrument's frame: the panel's normal (away from the
    // crystal) and the directions of increasing fast and slow pixel coordinates.
    crystmath::Vec3d Normal() const { return normal_; }
    crystmath::Vec3d FastAxis() const { return fast_; }
    crystmath::Vec3d SlowAxis() const { return slow_; }

    // Where a beam leaving the crystal along `direction` meets the panel's plane:
    // exact ray–plane intersection. Nothing for a beam parallel to the panel or
    // running away from it; a point off the panel for a beam that misses it.
    std::optional<PixelPoint> PixelOf(crystmath::Vec3d direction) const;
    // The unit direction from the crystal to a place on the panel; the inverse of PixelOf.
    crystmath::Vec3d DirectionOf(PixelPoint pixel) const;
    bool OnPanel(PixelPoint pixel) const;

private:
    experiment::Detector detector_;
    crystmath::Vec3d normal_, fast_, slow_;
};

} // namespace imaging
