/*
 * Counts how many distinct reflections of a lattice have been recorded, overall and by resolution
 * shell. Classify runs first: it gives points with the same merged representative one class, and
 * each class one shell. Record then passes beams on the frame to RecordPoint, which goes from
 * point to class to shell. ClearRecorded zeroes the recorded counts but keeps the classes.
 */
#include "engine/CompletenessTally.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

// A key for Miller indices of at most 21 bits each.
std::uint64_t Key(const LatticePoint& p) {
    // The shift by 2^20 keeps negative indices distinct, −1 becoming 1048575 and 0 becoming
    // 1048576; an index outside −2^20 to 2^20 − 1 would wrap onto another one's key.
    const auto field = [](std::int32_t v) { return static_cast<std::uint64_t>(v + (1 << 20)) & 0x1FFFFF; };
    return field(p.H) << 42 | field(p.K) << 21 | field(p.L);
}

} // namespace

void CompletenessTally::Classify(const ReciprocalLattice& lattice, const LaueMerge& merge,
                                 const AbsencePredicate& absent, double dMin) {
    const auto& points = lattice.Points();
    classOfPoint_.assign(points.size(), -1);
    classShell_.clear();
    shells_.assign(ShellCountTotal, ShellCount{});

    // Reciprocal lengths (1/ångström) of the points that count.
    std::vector<double> length(points.size(), 0.0);
    double lowest = INFINITY, highest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const LatticePoint& p = points[i];
        if ((p.H == 0 && p.K == 0 && p.L == 0) || absent(p)) continue;
        length[i] = lattice.ReciprocalLength(p);
        lowest = std::min(lowest, length[i]);
        highest = std::max(highest, length[i]);
    }
    if (dMin > 0) highest = std::max(highest, 1.0 / dMin);

    // Shell boundaries: equal steps of the cube of the reciprocal length.
    const double lowCube = lowest * lowest * lowest, highCube = highest * highest * highest;
    std::vector<double> bound(ShellCountTotal + 1);
    // Equal steps of the cube give shells of equal reciprocal volume: halfway between lengths 1
    // and 2 lies cbrt(4.5) ≈ 1.65, not 1.5.
    for (int i = 0; i <= ShellCountTotal; ++i)
        bound[i] = std::cbrt(lowCube + (highCube - lowCube) * i / ShellCountTotal);
    for (int i = 0; i < ShellCountTotal; ++i) {
        shells_[i].dMax = 1.0 / bound[i];
        shells_[i].dMin = 1.0 / bound[i + 1];
    }

    std::unordered_map<std::uint64_t, std::int32_t> classOfKey;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A length still 0 marks the origin or an absence, which keeps class −1.
        if (length[i] == 0.0) continue;
        const auto [it, added] = classOfKey.try_emplace(Key(merge.Representative(points[i])),
                                                        static_cast<std::int32_t>(classShell_.size()));
        classOfPoint_[i] = it->second;
        if (!added) continue;
        // Only the inner boundaries are searched, so rounding at either end cannot give a shell
        // out of range; a length equal to an inner boundary goes to the shell above it.
        const auto above = std::upper_bound(bound.begin() + 1, bound.end() - 1, length[i]);
        const int shell = static_cast<int>(above - (bound.begin() + 1));
        classShell_.push_back(shell);
        ++shells_[shell].possible;
    }
    ClearRecorded();
}

void CompletenessTally::ClearRecorded() {
    classRecorded_.assign(classShell_.size(), 0);
    for (ShellCount& shell : shells_)
        shell.recorded = 0;
    recordedCount_ = 0;
}

void CompletenessTally::RecordPoint(std::size_t point) {
    if (ClassOf(point) < 0) return;
    const std::size_t c = static_cast<std::size_t>(classOfPoint_[point]);
    // Equivalent points share a class, so a second one adds nothing and recorded cannot exceed
    // possible.
    if (classRecorded_[c]) return;
    classRecorded_[c] = 1;
    ++shells_[static_cast<std::size_t>(classShell_[c])].recorded;
    ++recordedCount_;
}

void CompletenessTally::Record(std::span<const BeamRecord> beams) {
    for (const BeamRecord& beam : beams)
        if (beam.OnFrame) RecordPoint(beam.Point);
}

double CompletenessTally::Overall() const {
    return classShell_.empty() ? NAN : static_cast<double>(recordedCount_) / UniquePossible();
}

} // namespace engine
