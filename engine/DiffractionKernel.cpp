#include "engine/DiffractionKernel.h"

#include "crystmath/DegreeTrig.h"
#include "engine/FrameCanvas.h"
#include "scene/Instrument.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using crystmath::Vec3;
using scene::Vec3d;
using scene::Vec3f;

// A beam that misses the detector runs this far, well past the instrument (scene units).
constexpr double MissedBeamLength = 40.0;
// Spot radii are given for a frame of this edge (pixels) and scale with it.
constexpr double ReferenceFrameSize = 600.0;

// To single precision, then to the nearest integer, halves to even.
long RoundSingle(double x) {
    return std::lrint(static_cast<float>(x));
}

} // namespace

Vec3f WorldPoint(const PassGeometry& g, Vec3f local) {
    return g.latticeToWorld.ApplyPoint(Vec3d(local)).ToFloat();
}

double DistanceFromSphereCentre(const PassGeometry& g, Vec3f world) {
    return Length(Vec3d(world) - g.sphereCentre);
}

BeamDirection BeamDirectionThrough(const PassGeometry& g, Vec3f world) {
    using crystmath::ArcSinDeg;
    BeamDirection b;
    b.unit = crystmath::VecNormalize(ToVec3(g.worldToBeams.ApplyPoint(Vec3d(world)).ToFloat()));
    const Vec3& v = b.unit;
    b.elevation = ArcSinDeg(v.y);
    b.azimuth = ArcSinDeg(v.z);
    if (v.x > 0 && v.z < 0)
        b.azimuth = -180.0 - b.azimuth;
    else if (v.x > 0 && v.z > 0)
        b.azimuth = 180.0 - b.azimuth;
    return b;
}

void TraceBeams(const PassGeometry& g, std::span<const Vec3f> positions, std::span<const float> radii,
                std::vector<BeamRecord>& beams) {
    using crystmath::TanDeg;

    const double R = g.sphereRadius, s = g.ewaldScale, D = g.detectorDistance;
    const double h = g.frameHalfAngle, twoTheta = g.twoTheta, frameSize = g.frameSize;
    const double halfEdge = scene::detector::FrameHalfEdge;
    const std::size_t count = std::min(positions.size(), radii.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Shell test: the point's sphere straddles the Ewald sphere (world distances).
        const double r = radii[i];
        const double inner = (R - r) * s, outer = (R + r) * s;
        const Vec3f p = WorldPoint(g, positions[i]);
        const double d = DistanceFromSphereCentre(g, p);
        if (!(inner < d && d < outer)) continue;

        // 1 with the point's centre on the sphere, falling linearly to 0 at either bound.
        const double w = 1.0 - std::fabs(0.5 - (outer - d) / (2.0 * r * s)) / 0.5;
        const double spotFactor = r * g.strength * w;
        const double lineFactor = r * spotFactor;

        const BeamDirection beam = BeamDirectionThrough(g, p);
        const Vec3& v = beam.unit;
        const double el = beam.elevation, az = beam.azimuth;
        // The angle at the crystal, in the world's origin, between the beam and the detector window.
        const double beamToDetector = crystmath::VertexAngle(g.detectorWindow, {0, 0, 0}, ToVec3(p));
        const double length = beamToDetector < g.detectorHalfAngle ? g.detectedBeamLength : MissedBeamLength;

        BeamRecord record;
        record.OnFrame = twoTheta - h < az && az < twoTheta + h && std::fabs(el) < h;
        if (record.OnFrame) {
            // Columns run against the horizontal angle, rows against the elevation; row 0 is the top.
            record.Row = RoundSingle((halfEdge - TanDeg(el) * D) / (2 * halfEdge) * frameSize);
            record.Col = RoundSingle((halfEdge - TanDeg(az - twoTheta) * D) / (2 * halfEdge) * frameSize);
            // A disc of twice the bitmap's edge covers all of it from any centre inside it.
            record.SpotRadius = std::clamp(RoundSingle(spotFactor * frameSize / ReferenceFrameSize), 0L,
                                           2L * FrameCanvas::Edge);
            record.Spot =
                0 < record.Col && record.Col < frameSize && 0 < record.Row && record.Row < frameSize;
        } else if (g.onlyDetected) {
            continue;
        }
        record.Point = i;
        record.Weight = w;
        record.Elevation = el;
        record.Azimuth = az;
        record.Length = length;
        record.Width = static_cast<float>(10.0 * lineFactor);
        record.End = {static_cast<float>(v.x * length), static_cast<float>(v.y * length),
                      static_cast<float>(v.z * length)};
        beams.push_back(record);
    }
}

} // namespace engine
