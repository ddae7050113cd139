#include "reflections/CompletenessTally.h"

#include "foundation/StopCheck.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

namespace reflections {
namespace {

// Whether a point takes part: neither the origin nor absent.
bool Counts(const crystal::LatticePoint& p, const crystal::AbsencePredicate& absent) {
    return !(p.H == 0 && p.K == 0 && p.L == 0) && !absent(p);
}

// A dense table of classes over a box of Miller indices: far leaner and faster
// than hashing every point of a large lattice.
class RepresentativeTable {
public:
    // The box that holds every image of the index box [low, high] under the operations.
    RepresentativeTable(const crystal::LaueMerge& merge, std::array<std::int32_t, 3> low,
                        std::array<std::int32_t, 3> high) {
        low_.fill(INT32_MAX);
        std::array<std::int32_t, 3> top{INT32_MIN, INT32_MIN, INT32_MIN};
        for (const crystal::HklOperation& m : merge.Operations())
            for (int j = 0; j < 3; ++j) {
                std::int32_t from = 0, to = 0;
                for (int i = 0; i < 3; ++i) {
                    from += m[i][j] * (m[i][j] >= 0 ? low[i] : high[i]);
                    to += m[i][j] * (m[i][j] >= 0 ? high[i] : low[i]);
                }
                low_[j] = std::min(low_[j], from);
                top[j] = std::max(top[j], to);
            }
        for (int axis = 0; axis < 3; ++axis)
            extent_[axis] =
                top[axis] >= low_[axis] ? static_cast<std::size_t>(top[axis] - low_[axis] + 1) : 0;
        classes_.assign(extent_[0] * extent_[1] * extent_[2], -1);
    }
    std::int32_t& ClassOf(const crystal::LatticePoint& p) {
        const auto offset = [this](int axis, std::int32_t v) {
            return static_cast<std::size_t>(v - low_[axis]);
        };
        return classes_[(offset(0, p.H) * extent_[1] + offset(1, p.K)) * extent_[2] + offset(2, p.L)];
    }

private:
    std::array<std::int32_t, 3> low_{};
    std::array<std::size_t, 3> extent_{};
    std::vector<std::int32_t> classes_;
};

} // namespace

void CompletenessTally::Classify(const crystal::ReciprocalLattice& lattice, const crystal::LaueMerge& merge,
                                 const crystal::AbsencePredicate& absent, double dMin) {
    const auto& points = lattice.Points();
    classOfPoint_.assign(points.size(), -1);
    classShell_.clear();
    shells_.assign(ShellCountTotal, ShellCount{});

    // The points' places, which generation has worked out already, are ample to find
    // the extreme lengths; the shells take their lengths from the cell as entered.
    const std::vector<crystmath::Vec3f>& places = lattice.Positions();
    const auto squaredPlace = [&places](std::size_t i) {
        const crystmath::Vec3f v = places[i];
        return static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
               static_cast<double>(v.z) * v.z;
    };

    // The range of reciprocal lengths and of the indices of the points that count;
    // those points are marked 0 until their class is known.
    // The two extreme lengths are worked out again in full, as they bound the shells the report shows.
    std::optional<std::size_t> shortest, longest;
    double shortestLength = INFINITY, longestLength = -INFINITY;
    std::array<std::int32_t, 3> low{0, 0, 0}, high{0, 0, 0};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const crystal::LatticePoint& p = points[i];
        if (!Counts(p, absent)) continue;
        classOfPoint_[i] = 0;
        const double length = squaredPlace(i); // only compared here
        if (length < shortestLength) {
            shortestLength = length;
            shortest = i;
        }
        if (length > longestLength) {
            longestLength = length;
            longest = i;
        }
        low = {std::min(low[0], p.H), std::min(low[1], p.K), std::min(low[2], p.L)};
        high = {std::max(high[0], p.H), std::max(high[1], p.K), std::max(high[2], p.L)};
    }
    const double lowest = shortest ? lattice.ReciprocalLength(points[*shortest]) : INFINITY;
    double highest = longest ? lattice.ReciprocalLength(points[*longest]) : 0;
    RepresentativeTable table(merge, low, high);
    if (dMin > 0) highest = std::max(highest, 1.0 / dMin);

    // Shell boundaries: equal steps of the cube of the reciprocal length.
    const double lowCube = lowest * lowest * lowest, highCube = highest * highest * highest;
    std::vector<double> bound(ShellCountTotal + 1);
    for (int i = 0; i <= ShellCountTotal; ++i)
        bound[i] = std::cbrt(lowCube + (highCube - lowCube) * i / ShellCountTotal);
    for (int i = 0; i < ShellCountTotal; ++i) {
        shells_[i].dMax = 1.0 / bound[i];
        shells_[i].dMin = 1.0 / bound[i + 1];
    }

    for (std::size_t i = 0; i < points.size(); ++i) {
        foundation::ThrowIfStopRequested();
        if (classOfPoint_[i] < 0) continue;
        std::int32_t& known = table.ClassOf(merge.Representative(points[i]));
        if (known < 0) {
            known = static_cast<std::int32_t>(classShell_.size());
            const auto above =
                std::upper_bound(bound.begin() + 1, bound.end() - 1, lattice.ReciprocalLength(points[i]));
            const int shell = static_cast<int>(above - (bound.begin() + 1));
            classShell_.push_back(shell);
            ++shells_[shell].possible;
        }
        classOfPoint_[i] = known;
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
    if (classRecorded_[c]) return;
    classRecorded_[c] = 1;
    ++shells_[static_cast<std::size_t>(classShell_[c])].recorded;
    ++recordedCount_;
}

double CompletenessTally::Overall() const {
    return classShell_.empty() ? NAN : static_cast<double>(recordedCount_) / UniquePossible();
}

} // namespace reflections
