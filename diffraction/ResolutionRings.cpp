#include "diffraction/ResolutionRings.h"

#include "crystmath/DegreeTrig.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace diffraction {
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

std::optional<LabelBox> RingLabelPlace(const ResolutionRing& ring, double frameSize, double width,
                                       double height) {
    // Pixels between a ring and its label; and the least extent of a ring worth a label.
    constexpr double Gap = 3, SmallestRing = 4;
    const auto inside = [frameSize](const FramePoint& p) {
        return p.Col >= 0 && p.Col < frameSize && p.Row >= 0 && p.Row < frameSize;
    };
    const auto fits = [frameSize, width, height](const LabelBox& box) {
        return box.Left >= 0 && box.Left + width <= frameSize && box.Bottom - height >= 0 &&
               box.Bottom <= frameSize;
    };
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    double bestRow = INFINITY;
    std::optional<LabelBox> best;
    for (const std::vector<FramePoint>& arc : ring.Arcs)
        for (const FramePoint& p : arc) {
            if (!inside(p)) continue;
            left = std::min(left, p.Col);
            right = std::max(right, p.Col);
            top = std::min(top, p.Row);
            bottom = std::max(bottom, p.Row);
            if (p.Row >= bestRow) continue;
            // Above right, above left, below right, below left of the point.
            const LabelBox sides[] = {{p.Col + Gap, p.Row - Gap},
                                      {p.Col - Gap - width, p.Row - Gap},
                                      {p.Col + Gap, p.Row + Gap + height},
                                      {p.Col - Gap - width, p.Row + Gap + height}};
            for (const LabelBox& box : sides)
                if (fits(box)) {
                    best = box;
                    bestRow = p.Row;
                    break;
                }
        }
    if (std::max(right - left, bottom - top) < SmallestRing) return std::nullopt;
    return best;
}

std::optional<FramePoint> DirectBeamPosition(const PassGeometry& g) {
    const BeamAngles angles = AnglesOf(DirectBeamDirection(g));
    if (!WithinReach(g, angles)) return std::nullopt;
    return FramePosition(g, angles);
}

} // namespace diffraction
