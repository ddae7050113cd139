#include "diffraction/DiffractionKernel.h"

#include "crystmath/DegreeTrig.h"
#include "diffraction/BeamGeometry.h"
#include "diffraction/FrameCanvas.h"
#include "diffraction/LatticeGrid.h"
#include "experiment/InstrumentLayout.h"

#include <algorithm>
#include <cmath>

namespace diffraction {
namespace {

using crystmath::Vec3;
using crystmath::Vec3d;
using crystmath::Vec3f;

// A beam that misses the detector runs this far, well past the instrument (scene units).
constexpr double MissedBeamLength = 40.0;
// Spot radii are given for a frame of this edge (pixels) and scale with it.
constexpr double ReferenceFrameSize = 600.0;
// The angles of a pass are worked out in extended precision, which costs most
// of a beam. A double-precision estimate settles the comparisons that lie
// further than this from their bounds (degrees; cosines for the detector test);
// those nearer, and any not-a-number, are worked out in full, so the beams are
// the same to the bit.
constexpr double EstimateTolerance = 1e-6;

// Far above the rounding of a square and its root, relative.
constexpr double SquareMargin = 1 + 1e-12;

// To single precision, then to the nearest integer, halves to even.
long RoundSingle(double x) {
    return std::lrint(static_cast<float>(x));
}

} // namespace

double BeamRecord::Elevation() const {
    return AnglesOf(direction).Elevation;
}

double BeamRecord::Azimuth() const {
    return AnglesOf(direction).Azimuth;
}

void TraceBeams(const PassGeometry& g, std::span<const Vec3f> positions, std::span<const float> radii,
                std::vector<BeamRecord>& beams, const LatticeGrid* grid) {
    const double R = g.sphereRadius, s = g.ewaldScale, h = g.frameHalfAngle, frameSize = g.frameSize;
    // Beyond a right angle every elevation is inside the frame's half angle.
    const double frameSine = h >= 90 ? 2.0 : std::sin(h * (3.14159265358979323846 / 180.0));
    // A beam enters the detector when its angle to the window is below the half angle:
    // when the cosine of that angle is above this.
    const double detectorCosine = std::cos(g.detectorHalfAngle * (3.14159265358979323846 / 180.0));
    const Vec3d window{g.detectorWindow.x, g.detectorWindow.y, g.detectorWindow.z};
    const double windowLength = Length(window);
    const std::size_t count = std::min(positions.size(), radii.size());
    const std::vector<std::uint8_t> nearShell = grid ? grid->BoxesNearShell(g) : std::vector<std::uint8_t>{};
    const LatticeGrid::DistanceEstimate estimate =
        grid ? grid->EstimateFor(g) : LatticeGrid::DistanceEstimate{};
    for (std::size_t i = 0; i < count; ++i) {
        // Shell test: the point's sphere straddles the Ewald sphere (world distances).
        const double r = radii[i];
        const double inner = (R - r) * s, outer = (R + r) * s;
        if (grid) {
            if (!nearShell[grid->BoxOf(i)]) continue;
            const double squared = grid->EstimatedSquaredDistance(estimate, i, positions[i]);
            if (squared > outer * outer + estimate.margin ||
                (inner > 0 && squared + estimate.margin < inner * inner))
                continue;
        }
        const Vec3f p = LatticePointInWorld(g, positions[i]);
        const Vec3d offset = Vec3d(p) - g.sphereCentre;
        const double squared = Dot(offset, offset);
        // Squares far enough beyond a bound settle the test without the square root.
        if (squared > outer * outer * SquareMargin || (inner > 0 && squared * SquareMargin < inner * inner))
            continue;
        const double d = std::sqrt(squared);
        if (!(inner < d && d < outer)) continue;

        // 1 with the point's centre on the sphere, falling linearly to 0 at either bound.
        const double w = 1.0 - std::fabs(0.5 - (outer - d) / (2.0 * r * s)) / 0.5;
        const double spotFactor = r * g.strength * w;
        const double lineFactor = r * spotFactor;

        BeamRecord record;
        record.direction = BeamDirectionTo(p);
        const Vec3 v = record.direction;
        // |elevation| < h just when |v.y| < sin h, as the arcsine rises steadily.
        BeamAngles angles;
        if (!(std::fabs(v.y) >= frameSine + EstimateTolerance)) {
            angles = AnglesOf(v);
            record.onFrame = FallsOnFrame(g, angles);
        }
        if (!record.onFrame && g.onlyDetected) continue;

        // The angle at the crystal, in the world's origin, between the beam and the detector window.
        const double cosine = Dot(window, Vec3d(p)) / (windowLength * Length(Vec3d(p)));
        const bool detected =
            cosine > detectorCosine + EstimateTolerance ? true
            : cosine < detectorCosine - EstimateTolerance
                ? false
                : crystmath::VertexAngle(g.detectorWindow, {0, 0, 0}, ToVec3(p)) < g.detectorHalfAngle;
        const double length = detected ? g.detectedBeamLength : MissedBeamLength;

        if (record.onFrame) {
            const FramePoint at = FramePosition(g, angles);
            record.row = RoundSingle(at.Row);
            record.col = RoundSingle(at.Col);
            // A disc of twice the bitmap's edge covers all of it from any centre inside it.
            record.spotRadius = std::clamp(RoundSingle(spotFactor * frameSize / ReferenceFrameSize), 0L,
                                           2L * FrameCanvas::Edge);
            record.spot =
                0 < record.col && record.col < frameSize && 0 < record.row && record.row < frameSize;
        }
        record.point = i;
        record.weight = w;
        record.length = length;
        record.width = static_cast<float>(10.0 * lineFactor);
        record.end = {static_cast<float>(v.x * length), static_cast<float>(v.y * length),
                      static_cast<float>(v.z * length)};
        beams.push_back(record);
    }
}

} // namespace diffraction
