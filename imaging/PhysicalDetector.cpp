/*
 * Converts between beam directions and pixel coordinates, both ways through the beam centre, the
 * distance and the three panel axes fixed at construction.
 */
#include "imaging/PhysicalDetector.h"

#include "crystmath/DegreeTrig.h"

namespace imaging {

using crystmath::Vec3d;

// The axes are initialised in their declared order, as slow_ needs the other two. At 2θ = 0 the
// normal is (−1, 0, 0), along the direct beam.
PhysicalDetector::PhysicalDetector(const experiment::Detector& detector, Vec3d omegaAxis)
    : detector_(detector), normal_{-crystmath::CosDeg(detector.twoTheta), 0,
                                   crystmath::SinDeg(detector.twoTheta)},
      fast_(Normalized(omegaAxis)), slow_(Cross(normal_, fast_)) {}

std::optional<PixelPoint> PhysicalDetector::PixelOf(Vec3d direction) const {
    const double along = Dot(direction, normal_);
    // Written as a negation so that NaN is refused too.
    if (!(along > 0)) return std::nullopt;
    // Stretches the direction until its component along the normal equals the distance.
    const Vec3d onPlane = (DistanceMm() / along) * direction;
    const PixelPoint centre = BeamCentre();
    return PixelPoint{centre.fast + Dot(onPlane, fast_) / PixelSize(),
                      centre.slow + Dot(onPlane, slow_) / PixelSize()};
}

Vec3d PhysicalDetector::DirectionOf(PixelPoint pixel) const {
    const PixelPoint centre = BeamCentre();
    const Vec3d onPlane = DistanceMm() * normal_ + ((pixel.fast - centre.fast) * PixelSize()) * fast_ +
                          ((pixel.slow - centre.slow) * PixelSize()) * slow_;
    return Normalized(onPlane);
}

bool PhysicalDetector::OnPanel(PixelPoint pixel) const {
    return pixel.fast >= 0 && pixel.fast < Width() && pixel.slow >= 0 && pixel.slow < Height();
}

} // namespace imaging
