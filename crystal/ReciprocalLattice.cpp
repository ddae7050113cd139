#include "crystal/ReciprocalLattice.h"

#include "crystal/LaueMerge.h"
#include "foundation/StopCheck.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <unordered_map>

namespace crystal {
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

// One number for the indices (h k l), each within ±2²⁰.
std::uint64_t IndexKey(const LatticePoint& hkl) {
    const auto field = [](std::int32_t index) { return static_cast<std::uint64_t>(index + (1 << 20)); };
    return field(hkl.H) << 42 | field(hkl.K) << 21 | field(hkl.L);
}

} // namespace

ReciprocalLattice::ReciprocalLattice(RandomSource& random) : random_(random) {}

void ReciprocalLattice::Clear() {
    Empty(true);
}

void ReciprocalLattice::Empty(bool releaseStorage) {
    ++revision_;
    points_.clear();
    positions_.clear();
    radii_.clear();
    sizes_.clear();
    intensities_.clear();
    if (releaseStorage) {
        points_.shrink_to_fit();
        positions_.shrink_to_fit();
        radii_.shrink_to_fit();
        sizes_.shrink_to_fit();
        intensities_.shrink_to_fit();
    }
    definition_ = {};
    draws_.clear();
}

void ReciprocalLattice::Discard() {
    Clear();
    generated_ = false;
    replaced_.Emit();
}

void ReciprocalLattice::Generate(const crystmath::CellGeometry& reciprocal,
                                 const crystmath::CellGeometry& direct, double dMin, const SpaceGroup& group,
                                 const CrystalStructure* structure) {
    random_.SeedFromClock();
    Build(reciprocal, direct, dMin, group, structure);
}

void ReciprocalLattice::Regenerate(const std::string& draws, const crystmath::CellGeometry& reciprocal,
                                   const crystmath::CellGeometry& direct, double dMin,
                                   const SpaceGroup& group, const CrystalStructure* structure) {
    if (!random_.RestoreState(draws)) throw std::invalid_argument("not a state of the random generator");
    Build(reciprocal, direct, dMin, group, structure);
}

void ReciprocalLattice::Build(const crystmath::CellGeometry& reciprocal,
                              const crystmath::CellGeometry& direct, double dMin, const SpaceGroup& group,
                              const CrystalStructure* structure) {
    reciprocalCell_ = reciprocal;
    directCell_ = direct;
    // A lattice is often generated again at about the same size: its arrays keep their storage.
    Empty(false);
    draws_ = random_.State();
    const std::size_t expected = ExpectedPointCount(direct.volume, dMin);
    points_.reserve(expected);
    positions_.reserve(expected);
    radii_.reserve(expected);
    sizes_.reserve(expected);
    definition_ = {direct.cell, dMin, group.HermannMauguin(),
                   structure ? structure->FileName() : std::string()};

    try {
        if (structure)
            AddStructurePairs(direct, dMin, group, *structure);
        else
            AddRandomPairs(direct, dMin, group);
    } catch (const foundation::WorkStopped&) {
        // Half a lattice is no lattice.
        Discard();
        throw;
    }
    AddLatticePoint({0, 0, 0}, OriginSize, 1.0 / dMin, false);
    if (structure) intensities_.push_back(std::pow(structure->Amplitude(0, 0, 0, 0.0), 2));
    ++revision_;
    MarkGenerated();
}

bool ReciprocalLattice::Includes(const crystmath::CellGeometry& direct, double dMin,
                                 const LatticePoint& hkl) {
    const auto within = [](std::int32_t index) { return -IndexLimit <= index && index <= IndexLimit; };
    if (!within(hkl.H) || !within(hkl.K) || !within(hkl.L)) return false;
    return (hkl.H == 0 && hkl.K == 0 && hkl.L == 0) || direct.DSpacing(hkl.H, hkl.K, hkl.L) > dMin;
}

template <class Visit>
void ReciprocalLattice::ForEachPair(const crystmath::CellGeometry& direct, double dMin, Visit visit) {
    // One member of each Friedel pair is tested; the pair are neighbours in the
    // list, the one with the negative first non-zero index first.
    // A structure's pair can take a while: each may be the last.
    const auto test = [&](std::int32_t h, std::int32_t k, std::int32_t l) {
        if (direct.DSpacing(h, k, l) > dMin) {
            foundation::ThrowIfStopRequested();
            visit(h, k, l);
        }
    };
    for (std::int32_t h = -IndexLimit; h <= -1; ++h)
        for (std::int32_t k = -IndexLimit; k <= IndexLimit; ++k)
            for (std::int32_t l = -IndexLimit; l <= IndexLimit; ++l)
                test(h, k, l);
    for (std::int32_t k = -IndexLimit; k <= -1; ++k)
        for (std::int32_t l = -IndexLimit; l <= IndexLimit; ++l)
            test(0, k, l);
    for (std::int32_t l = -IndexLimit; l <= -1; ++l)
        test(0, 0, l);
}

void ReciprocalLattice::AddRandomPairs(const crystmath::CellGeometry& direct, double dMin,
                                       const SpaceGroup& group) {
    const double resolutionRadius = 1.0 / dMin;
    // Equivalent reflections are as strong as each other: a pair takes the size drawn for
    // the first pair of its orbit under the Laue group. Every pair still draws, so the
    // generator goes on as it would without symmetry.
    const LaueMerge laue(group.LaueOperations());
    const bool friedelOnly = laue.Order() <= 2;
    std::unordered_map<std::uint64_t, double> orbitSizes;
    ForEachPair(direct, dMin, [&](std::int32_t h, std::int32_t k, std::int32_t l) {
        const bool absent = group.IsAbsent(h, k, l);
        double size =
            absent ? 0.0 : static_cast<double>(random_.Next(SizeSteps) * static_cast<long double>(SizeStep));
        if (!absent && !friedelOnly)
            size = orbitSizes.try_emplace(IndexKey(laue.Representative({h, k, l})), size).first->second;
        AddLatticePoint({h, k, l, absent}, size, resolutionRadius, true);
    });
}

void ReciprocalLattice::AddStructurePairs(const crystmath::CellGeometry& direct, double dMin,
                                          const SpaceGroup& group, const CrystalStructure& structure) {
    struct Pair {
        LatticePoint hkl;
        double amplitude; // |F|, electrons
    };
    std::vector<Pair> pairs;
    double maxAmplitude = 0;
    ForEachPair(direct, dMin, [&](std::int32_t h, std::int32_t k, std::int32_t l) {
        const bool absent = group.IsAbsent(h, k, l);
        const double d = direct.DSpacing(h, k, l);
        const double amplitude = absent ? 0.0 : structure.Amplitude(h, k, l, 1.0 / (4.0 * d * d));
        maxAmplitude = std::max(maxAmplitude, amplitude);
        pairs.push_back({{h, k, l, absent}, amplitude});
    });
    // |F|max in place of the largest random step count; nothing to scale when every |F| is 0.
    const long double stepsPerElectron = maxAmplitude > 0 ? (SizeSteps - 1) / maxAmplitude : 0.0;
    const double resolutionRadius = 1.0 / dMin;
    intensities_.reserve(2 * pairs.size() + 1);
    const double extinctBelow = ExtinctAmplitudeFraction * maxAmplitude;
    for (Pair& pair : pairs) {
        LatticePoint& p = pair.hkl;
        p.Extinct = !p.Absent && pair.amplitude < extinctBelow;
        const double size =
            p.Extinct ? 0.0 : static_cast<double>(pair.amplitude * stepsPerElectron * SizeStep);
        AddLatticePoint(p, size, resolutionRadius, true);
        intensities_.insert(intensities_.end(), 2, pair.amplitude * pair.amplitude);
    }
}

std::optional<double> ReciprocalLattice::Intensity(std::size_t i) const {
    if (i >= intensities_.size()) return std::nullopt;
    return intensities_[i];
}

double ReciprocalLattice::ReciprocalLength(const LatticePoint& hkl) const {
    return 1.0 / directCell_.DSpacing(hkl.H, hkl.K, hkl.L);
}

// Inlined into the loops over a generation's pairs, which the compiler takes for cold:
// the call cost more than the work of a point.
[[gnu::always_inline]] inline void ReciprocalLattice::AddLatticePoint(LatticePoint hkl, double size,
                                                                      double resolutionRadius,
                                                                      bool withFriedelMate) {
    const crystmath::Vec3 p = reciprocalCell_.ToCartesian({double(hkl.H), double(hkl.K), double(hkl.L)});
    // 1.5 at the origin, falling linearly to 0 at the resolution limit.
    const double falloff = (resolutionRadius - crystmath::VecLength(p)) * FalloffAtOrigin / resolutionRadius;
    float radius = static_cast<float>(static_cast<long double>(size) * falloff + BaseRadius);
    if (!(radius >= 0.0f)) radius = FallbackRadius;
    constexpr double scale = experiment::SceneUnitsPerReciprocalAngstrom;
    const crystmath::Vec3f place{static_cast<float>(scale * p.x), static_cast<float>(scale * p.y),
                                 static_cast<float>(scale * p.z)};
    Store(hkl, place, radius, size);
    // Rounding is symmetric, so (−h −k −l) places at exactly −place, with the same length and radius.
    if (withFriedelMate)
        Store({-hkl.H, -hkl.K, -hkl.L, hkl.Absent, hkl.Extinct}, {-place.x, -place.y, -place.z}, radius,
              size);
}

} // namespace crystal
