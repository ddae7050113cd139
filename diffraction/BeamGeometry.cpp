/*
 * Carries a diffracted beam from a world point to a unit direction, then to elevation and azimuth,
 * and from these to a hit test and a pixel position.
 */
#include "diffraction/BeamGeometry.h"

#include "crystmath/DegreeTrig.h"
#include "experiment/InstrumentLayout.h"

#include <cmath>

namespace diffraction {

crystmath::Vec3 BeamDirectionTo(crystmath::Vec3f world) {
    return crystmath::VecNormalize(ToVec3(world));
}

crystmath::Vec3 DirectBeamDirection(const PassGeometry& g) {
    return BeamDirectionTo(LatticePointInWorld(g, {0, 0, 0}));
}

BeamAngles AnglesOf(crystmath::Vec3 v) {
    using crystmath::ArcSinDeg;
    BeamAngles a{ArcSinDeg(v.y), ArcSinDeg(v.z)};
    // The arcsine cannot tell forward from backward, so beams with positive x are folded: z = 0.5
    // gives 30°, which becomes 150°.
    if (v.x > 0 && v.z < 0)
        a.Azimuth = -180.0 - a.Azimuth;
    else if (v.x > 0 && v.z > 0)
        a.Azimuth = 180.0 - a.Azimuth;
    return a;
}

bool FallsOnFrame(const PassGeometry& g, BeamAngles a) {
    const double h = g.frameHalfAngle;
    // Strict comparisons make a beam exactly on the edge a miss.
    return g.twoTheta - h < a.Azimuth && a.Azimuth < g.twoTheta + h && std::fabs(a.Elevation) < h;
}

FramePoint FramePosition(const PassGeometry& g, BeamAngles a) {
    using crystmath::TanDeg;
    // Columns run against the horizontal angle, rows against the elevation; row 0 is the top.
    const double halfEdge = experiment::detector::FrameHalfEdge, D = g.detectorDistance;
    // A beam at azimuth twoTheta and elevation 0 lands at frameSize/2 in both directions.
    return {(halfEdge - TanDeg(a.Azimuth - g.twoTheta) * D) / (2 * halfEdge) * g.frameSize,
            (halfEdge - TanDeg(a.Elevation) * D) / (2 * halfEdge) * g.frameSize};
}

} // namespace diffraction
