/*
 * Reduces symmetry-equivalent reflections to one shared member: each operation is applied to the
 * indices and the greatest image wins, so a whole orbit gives the same answer as long as the
 * operations form a group.
 */
#include "crystal/LaueMerge.h"

#include <tuple>

namespace crystal {
namespace {

LatticePoint Apply(const HklOperation& m, const LatticePoint& p) {
    const int hkl[3] = {p.H, p.K, p.L};
    int image[3] = {0, 0, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            image[j] += hkl[i] * m[i][j];
    return {image[0], image[1], image[2]};
}

bool Before(const LatticePoint& a, const LatticePoint& b) {
    return std::tie(a.H, a.K, a.L) < std::tie(b.H, b.K, b.L);
}

} // namespace

LaueMerge::LaueMerge(std::vector<HklOperation> operations) : operations_(std::move(operations)) {}

LaueMerge LaueMerge::FriedelPairs() {
    return LaueMerge({HklOperation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
                      HklOperation{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}});
}

LatticePoint LaueMerge::Representative(const LatticePoint& hkl) const {
    LatticePoint best = hkl;
    for (const HklOperation& op : operations_) {
        // Apply leaves Absent and Extinct false, so the input's flags survive only when no image
        // is greater: under Friedel pairs (−1 2 0) becomes an unflagged (1 −2 0).
        const LatticePoint image = Apply(op, hkl);
        if (Before(best, image)) best = image;
    }
    return best;
}

bool MarkedAbsent(const LatticePoint& point) {
    return NeverDiffracts(point);
}

} // namespace crystal
