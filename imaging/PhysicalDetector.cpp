#include "imaging/PhysicalDetector.h"

#include "crystmath/DegreeTrig.h"
#include "experiment/InstrumentLayout.h"

namespace imaging {

using crystmath::Vec3d;

PhysicalDetector::PhysicalDetector(double twoTheta, double distanceMm, Vec3d omegaAxis)
    : twoTheta_(twoTheta),
      distanceMm_(distanceMm), normal_{-crystmath::CosDeg(twoTheta), 0, crystmath::SinDeg(twoTheta)},
      fast_(Normalized(omegaAxis)), slow_(Cross(normal_, fast_)) {}

std::optional<PixelPoint> PhysicalDetector::PixelOf(Vec3d direction) const {
    const double along = Dot(direction, normal_);
    if (!(along > 0)) return std::nullopt;
    const Vec3d onPlane = (distanceMm_ / along) * direction;
    const PixelPoint centre = BeamCentre();
    return PixelPoint{centre.fast + Dot(onPlane, fast_) / PixelSize,
                      centre.slow + Dot(onPlane, slow_) / PixelSize};
}

Vec3d PhysicalDetector::DirectionOf(PixelPoint pixel) const {
    const PixelPoint centre = BeamCentre();
    const Vec3d onPlane = distanceMm_ * normal_ + ((pixel.fast - centre.fast) * PixelSize) * fast_ +
                          ((pixel.slow - centre.slow) * PixelSize) * slow_;
    return Normalized(onPlane);
}

bool PhysicalDetector::OnPanel(PixelPoint pixel) const {
    return pixel.fast >= 0 && pixel.fast < Pixels && pixel.slow >= 0 && pixel.slow < Pixels;
}

} // namespace imaging
