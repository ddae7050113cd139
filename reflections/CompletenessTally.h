#pragma once

#include "crystal/LaueMerge.h"
#include "crystal/ReciprocalLattice.h"

#include <cstdint>
#include <vector>

namespace reflections {

// One resolution shell: its d range (ångström) and its unique reflections.
struct ShellCount {
    double dMax = 0, dMin = 0;
    int possible = 0, recorded = 0;
};

// The unique reflections of a lattice against those recorded so far, overall and in
// shells of equal reciprocal volume from the lowest-angle point to the resolution
// limit. The lattice is classified once; each pass then only adds its recorded beams.
class CompletenessTally {
public:
    static constexpr int ShellCountTotal = 10;

    // Classifies every point of `lattice` and forgets what was recorded. The origin and
    // absent reflections take no part. `dMin` (ångström) closes the last shell; 0 or
    // less closes it at the lattice's highest-angle point.
    // Stops part-way with foundation::WorkStopped when asked to; classify again after.
    void Classify(const crystal::ReciprocalLattice& lattice, const crystal::LaueMerge& merge,
                  const crystal::AbsencePredicate& absent, double dMin);
    // Forgets what was recorded.
    void ClearRecorded();
    // Counts a point as recorded.
    void RecordPoint(std::size_t point);

    // The unique reflection a point belongs to; −1 for the origin and absent points.
    std::int32_t ClassOf(std::size_t point) const {
        return point < classOfPoint_.size() ? classOfPoint_[point] : -1;
    }
    bool ClassRecorded(std::int32_t c) const { return classRecorded_[static_cast<std::size_t>(c)] != 0; }

    int UniquePossible() const { return static_cast<int>(classShell_.size()); }
    int UniqueRecorded() const { return recordedCount_; }
    // Recorded over possible; not a number when nothing is possible.
    double Overall() const;
    const std::vector<ShellCount>& Shells() const { return shells_; }

private:
    std::vector<std::int32_t> classOfPoint_; // −1 for the origin and absent points
    std::vector<int> classShell_;
    std::vector<char> classRecorded_;
    std::vector<ShellCount> shells_;
    int recordedCount_ = 0;
};

} // namespace reflections
