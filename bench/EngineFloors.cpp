/*
 * Does the arithmetic of a diffraction pass and of a lattice generation in plain loops over
 * arrays. Both functions write from index 0 without growing the output, so the caller must size it
 * beforehand. They return the number of entries written, and entries past that count are not valid
 * results.
 */
#include "bench/EngineFloors.h"

#include "crystmath/CellGeometry.h"
#include "crystmath/DegreeTrig.h"
#include "crystmath/Matrices.h"

#include <cmath>

namespace bench {

std::size_t PassFloor(const PassInputs& inputs, std::vector<BeamOut>& out) {
    using namespace crystmath;
    const diffraction::PassGeometry& in = inputs.geometry;
    std::size_t n = 0;
    const double h = in.frameHalfAngle;
    const Vec3& window = in.detectorWindow;
    // The origin must be the last entry, where GenerationFloor writes it. The array must not be
    // empty, as the unsigned size would wrap.
    const std::size_t count = inputs.position.size() - 1; // the origin takes no part
    for (std::size_t i = 0; i < count; ++i) {
        const double r = inputs.radius[i];
        const double inner = (in.sphereRadius - r) * in.ewaldScale,
                     outer = (in.sphereRadius + r) * in.ewaldScale;
        const scene::Vec3f p = in.latticeToWorld.ApplyPoint(scene::Vec3d(inputs.position[i])).ToFloat();
        const double d = Length(scene::Vec3d(p) - in.sphereCentre);
        // Negated so that a NaN distance is skipped as well.
        if (!(inner < d && d < outer)) continue;
        // Weight across the shell: 1 in the middle, 0 at either edge, and 0.5 a quarter of the way
        // in.
        const double w = 1.0 - std::fabs(0.5 - (outer - d) / (2.0 * r * in.ewaldScale)) / 0.5;
        const double a = r * in.strength * w;
        const Vec3 v = VecNormalize({p.x, p.y, p.z});
        const double el = ArcSinDeg(v.y);
        double az = ArcSinDeg(v.z);
        // The arcsine covers only -90 to 90, so directions with positive x are folded over: 30
        // becomes 150 and -30 becomes -150.
        if (v.x > 0 && v.z < 0)
            az = -180.0 - az;
        else if (v.x > 0 && v.z > 0)
            az = 180.0 - az;
        const double angle = VertexAngle(window, {0, 0, 0}, {p.x, p.y, p.z});
        const double length = angle < in.detectorHalfAngle ? in.detectedBeamLength : 40.0;
        BeamOut& b = out[n];
        b.onFrame = in.twoTheta - h < az && az < in.twoTheta + h && std::fabs(el) < h;
        // n has not advanced, so the next beam overwrites this slot.
        if (!b.onFrame && in.onlyDetected) continue;
        // Row, column and spot radius are set only here; for other beams they may hold old values.
        // An elevation of 0 gives 3.125 / 6.25, the middle row.
        if (b.onFrame) {
            b.row = std::lrint(
                static_cast<float>((3.125 - TanDeg(el) * in.detectorDistance) / 6.25 * in.frameSize));
            b.col = std::lrint(static_cast<float>((3.125 - TanDeg(az - in.twoTheta) * in.detectorDistance) /
                                                  6.25 * in.frameSize));
            b.spotRadius = std::lrint(static_cast<float>(a * in.frameSize / 600.0));
        }
        b.end = {static_cast<float>(v.x * length), static_cast<float>(v.y * length),
                 static_cast<float>(v.z * length)};
        b.width = static_cast<float>(10.0 * r * a);
        b.point = static_cast<std::uint32_t>(i);
        ++n;
    }
    return n;
}

std::size_t GenerationFloor(const crystmath::UnitCell& direct, const crystmath::UnitCell& reciprocal,
                            double dMin, std::mt19937_64& random, GeneratedArrays& out) {
    const crystmath::CellGeometry cell(direct), recip(reciprocal);
    const double resolutionRadius = 1.0 / dMin;
    std::size_t n = 0;
    const auto write = [&](crystal::LatticePoint hkl, scene::Vec3f position, float radius, float size) {
        out.points[n] = hkl;
        out.positions[n] = position;
        out.radii[n] = radius;
        out.sizes[n] = size;
        ++n;
    };
    // One size draw, one placing and one radius a Friedel pair; the mate is the point negated.
    const auto keep = [&](int h, int k, int l) {
        if (!(cell.DSpacing(h, k, l) > dMin)) return;
        const double size = static_cast<double>(std::uniform_int_distribution<int>(0, 99)(random) *
                                                static_cast<long double>(0.00075f));
        const crystmath::Vec3 p = recip.ToCartesian({double(h), double(k), double(l)});
        // Falls from 1.5 at the origin to 0 at the resolution limit, where the radius is down to
        // 0.03.
        const double falloff = (resolutionRadius - crystmath::VecLength(p)) * 1.5 / resolutionRadius;
        const auto radius = static_cast<float>(static_cast<long double>(size) * falloff + 0.03L);
        const scene::Vec3f q{static_cast<float>(4.0 * p.x), static_cast<float>(4.0 * p.y),
                             static_cast<float>(4.0 * p.z)};
        write({h, k, l}, q, radius, static_cast<float>(size));
        write({-h, -k, -l}, {-q.x, -q.y, -q.z}, radius, static_cast<float>(size));
    };
    // The three loops visit one point of each pair: 111,630 + 1,830 + 30 = 113,490. Doubled, with
    // the origin added, that is 61 cubed.
    for (int h = -30; h <= -1; ++h)
        for (int k = -30; k <= 30; ++k)
            for (int l = -30; l <= 30; ++l)
                keep(h, k, l);
    for (int k = -30; k <= -1; ++k)
        for (int l = -30; l <= 30; ++l)
            keep(0, k, l);
    for (int l = -30; l <= -1; ++l)
        keep(0, 0, l);
    // Written last, because PassFloor leaves out the final entry.
    write({0, 0, 0}, {0, 0, 0}, 0.105f, 0.05f);
    return n;
}

} // namespace bench
