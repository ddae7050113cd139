#include "engine/ResolutionRings.h"

#include "crystmath/DegreeTrig.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

using crystmath::Vec3;
using crystmath::Vec3d;

// Points along a whole ring; 1° steps keep the polyline within a pixel of the curve on a 600-pixel frame.
constexpr int RingSamples = 360;
// Beams more than this far off the arm's axis are left out: the frame's tangents grow without bound there.
constexpr double ReachFromArm = 80.0; // degrees

bool WithinReach(const PassGeometry& g, BeamAngles a) {
    return std::fabs(a.Azimuth - g.twoTheta) < ReachFromArm && std::fabs(a.Elevation) < ReachFromArm;
}

// Two unit vectors perpendicular to the unit vector u and to each other.
std::pair<Vec3d, Vec3d> PerpendicularPair(Vec3d u) {
    const Vec3d helper = std::fabs(u.y) < 0.9 ? Vec3d{0, 1, 0} : Vec3d{1, 0, 0};
    const Vec3d e1 = Normalized(Cross(u, helper));
    return {e1, Cross(u, e1)};
}

} // namespace

double BraggTwoTheta(double wavelength, double dSpacing) {
    const double sinTheta = wavelength / (2.0 * dSpacing);
    if (!(sinTheta <= 1.0)) return std::nan("");
    return 2.0 * crystmath::ArcSinDeg(sinTheta);
}

std::vector<ResolutionRing> ResolutionRings(const PassGeometry& g, double wavelength,
                                            std::span<const double> dSpacings) {
    const Vec3 direct = DirectBeamDirection(g);
    const Vec3d u{direct.x, direct.y, direct.z};
    const auto [e1, e2] = PerpendicularPair(u);
    std::vector<ResolutionRing> rings;
    for (const double d : dSpacings) {
        ResolutionRing ring{d, BraggTwoTheta(wavelength, d), {}};
        if (std::isnan(ring.BraggTwoTheta)) {
            rings.push_back(std::move(ring));
            continue;
        }
        const double c = crystmath::CosDeg(ring.BraggTwoTheta), s = crystmath::SinDeg(ring.BraggTwoTheta);
        std::vector<FramePoint> arc;
        // The last sample repeats the first, so a ring wholly in reach closes.
        for (int i = 0; i <= RingSamples; ++i) {
            const double phi = 360.0 * i / RingSamples;
            const double cp = crystmath::CosDeg(phi), sp = crystmath::SinDeg(phi);
            const Vec3d v = c * u + s * (cp * e1 + sp * e2);
            const BeamAngles angles = AnglesOf({v.x, v.y, v.z});
            if (WithinReach(g, angles)) {
                arc.push_back(FramePosition(g, angles));
            } else if (!arc.empty()) {
                ring.Arcs.push_back(std::move(arc));
                arc.clear();
            }
        }
        if (arc.size() > 1) ring.Arcs.push_back(std::move(arc));
        rings.push_back(std::move(ring));
    }
    return rings;
}

std::optional<FramePoint> DirectBeamPosition(const PassGeometry& g) {
    const BeamAngles angles = AnglesOf(DirectBeamDirection(g));
    if (!WithinReach(g, angles)) return std::nullopt;
    return FramePosition(g, angles);
}

} // namespace engine
