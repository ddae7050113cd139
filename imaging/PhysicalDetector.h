#pragma once

#include "crystmath/Placement.h"
#include "experiment/InstrumentLayout.h"

#include <optional>

namespace imaging {

// A place on the physical detector in pixels, unrounded: pixel (i, j) covers
// fast ∈ [i, i + 1), slow ∈ [j, j + 1), so its centre is (i + ½, j + ½).
struct PixelPoint {
    double fast = 0, slow = 0;
};

// The physical area detector: a flat panel of square pixels perpendicular to the 2θ
// arm, its centre where the arm's line meets it at the detector distance. Its
// millimetres follow experiment::detector::MillimetresPerSceneUnit, and its edge is
// the teaching frame's 6.25 scene units, so the two cover the same solid angle at
// every distance. Directions are unit vectors of the instrument's frame, as the
// diffraction pass gives them (the direct beam runs along −x, y is up).
//
// The fast (column) axis runs along the ω circle's axis and the slow (row) axis is
// normal × fast, so an ω sweep at 2θ = 0 has the layout of a single-axis image
// whose rotation axis runs along the rows.
class PhysicalDetector {
public:
    static constexpr double PixelSize = experiment::detector::PixelSize; // millimetres, square
    static constexpr int Pixels = 364; // along each edge: 62.6 mm, the teaching frame's 62.5 mm

    // `twoTheta` in degrees; `distanceMm` from crystal to panel; `omegaAxis` the ω
    // circle's unit axis (instrument frame), which the 2θ turn leaves in place.
    PhysicalDetector(double twoTheta, double distanceMm, crystmath::Vec3d omegaAxis);

    int Width() const { return Pixels; }
    int Height() const { return Pixels; }
    double DistanceMm() const { return distanceMm_; }
    double TwoTheta() const { return twoTheta_; }
    // Where the perpendicular from the crystal meets the panel: the panel's centre.
    PixelPoint BeamCentre() const { return {0.5 * Pixels, 0.5 * Pixels}; }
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
    double twoTheta_ = 0;
    double distanceMm_ = 0;
    crystmath::Vec3d normal_, fast_, slow_;
};

} // namespace imaging
