#include "engine/ReciprocalLattice.h"

#include "scene/Rgb.h"
#include "scene/SceneBatches.h"

#include <numbers>

namespace engine {
namespace {

// Each Miller index runs over −30 … 30, whatever the cell and the limit.
constexpr std::int32_t IndexLimit = 30;
constexpr std::size_t CubePoints = (2 * IndexLimit + 1) * (2 * IndexLimit + 1) * (2 * IndexLimit + 1);
// A point's size is a random step count times this single-precision step.
constexpr int SizeSteps = 100;
constexpr float SizeStep = 0.00075f;
constexpr double OriginSize = 0.05;
constexpr double FalloffAtOrigin = 1.5;
// Scene units of a radius (the origin's radius is 0.05 · 1.5 + 0.03 = 0.105).
constexpr long double BaseRadius = 0.03L;
constexpr float FallbackRadius = 0.03f;

// Points inside the resolution sphere: its volume (4/3)π/d_min³ over the reciprocal cell's
// volume 1/V, with room for the points near its surface; never more than the index cube holds.
std::size_t ExpectedPointCount(double cellVolume, double dMin) {
    const double inSphere = 4.0 / 3.0 * std::numbers::pi * cellVolume / (dMin * dMin * dMin);
    const double estimate = 1.1 * inSphere + 64.0;
    if (!(estimate >= 0.0 && estimate < static_cast<double>(CubePoints))) return CubePoints;
    return static_cast<std::size_t>(estimate);
}

} // namespace

ReciprocalLattice::ReciprocalLattice(scene::SceneNode& latticeCube, RandomSource& random)
    : latticeCube_(latticeCube), random_(random) {}

void ReciprocalLattice::Clear() {
    latticeCube_.ClearChildren();
    std::vector<LatticePoint>().swap(points_);
    dMin_ = 0;
}

void ReciprocalLattice::Generate(const crystmath::UnitCell& reciprocal, const crystmath::UnitCell& direct,
                                 double dMin) {
    random_.SeedFromClock();
    reciprocalCell_ = reciprocal;
    Clear();
    directCell_ = direct;
    dMin_ = dMin;
    const std::size_t expected = ExpectedPointCount(direct.vol, dMin);
    points_.reserve(expected);
    latticeCube_.Spheres()->Reserve(expected);

    // One member of each Friedel pair is tested; both share one random size and
    // are neighbours in the list, the one with the negative first non-zero index first.
    const double resolutionRadius = 1.0 / dMin;
    const auto addPair = [&](std::int32_t h, std::int32_t k, std::int32_t l) {
        if (!(direct.DSpacing(h, k, l) > dMin)) return;
        const double size = static_cast<double>(random_.Next(SizeSteps) * static_cast<long double>(SizeStep));
        AddLatticePoint(h, k, l, size, resolutionRadius);
        AddLatticePoint(-h, -k, -l, size, resolutionRadius);
    };
    for (std::int32_t h = -IndexLimit; h <= -1; ++h)
        for (std::int32_t k = -IndexLimit; k <= IndexLimit; ++k)
            for (std::int32_t l = -IndexLimit; l <= IndexLimit; ++l)
                addPair(h, k, l);
    for (std::int32_t k = -IndexLimit; k <= -1; ++k)
        for (std::int32_t l = -IndexLimit; l <= IndexLimit; ++l)
            addPair(0, k, l);
    for (std::int32_t l = -IndexLimit; l <= -1; ++l)
        addPair(0, 0, l);
    AddLatticePoint(0, 0, 0, OriginSize, resolutionRadius);
    MarkGenerated();
}

double ReciprocalLattice::ReciprocalLength(const LatticePoint& hkl) const {
    return crystmath::VecLength(reciprocalCell_.ToCartesian(crystmath::MakeVec3(hkl.H, hkl.K, hkl.L)));
}

void ReciprocalLattice::AddLatticePoint(std::int32_t h, std::int32_t k, std::int32_t l, double size,
                                        double resolutionRadius) {
    const crystmath::Vec3 p = reciprocalCell_.ToCartesian(crystmath::MakeVec3(h, k, l));
    // 1.5 at the origin, falling linearly to 0 at the resolution limit.
    const double falloff = (resolutionRadius - crystmath::VecLength(p)) * FalloffAtOrigin / resolutionRadius;
    float radius = static_cast<float>(static_cast<long double>(size) * falloff + BaseRadius);
    if (!(radius >= 0.0f)) radius = FallbackRadius;
    const crystmath::Vec3 position = crystmath::VecScale(p, SceneUnitsPerReciprocalAngstrom);
    Append({h, k, l},
           {static_cast<float>(position.x), static_cast<float>(position.y), static_cast<float>(position.z)},
           radius);
}

void ReciprocalLattice::Append(LatticePoint hkl, scene::Vec3f position, float radius) {
    const bool origin = hkl.H == 0 && hkl.K == 0 && hkl.L == 0;
    points_.push_back(hkl);
    latticeCube_.Spheres()->Add(position, radius,
                                scene::ToColor4f(origin ? scene::colours::Blue : scene::colours::Grey));
}

} // namespace engine
