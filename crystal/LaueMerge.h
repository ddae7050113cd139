#pragma once

#include "crystal/ReciprocalLattice.h"
#include "crystal/SpaceGroup.h"

#include <array>
#include <functional>
#include <vector>

namespace crystal {

// Tells whether a reflection is systematically absent.
using AbsencePredicate = std::function<bool(const LatticePoint&)>;

// Merges reflections that a Laue group makes equivalent: every (h k l) maps to
// one representative of its orbit under the group's operations.
class LaueMerge {
public:
    // `operations` form the group: the identity among them, closed under products.
    explicit LaueMerge(std::vector<HklOperation> operations);
    // Friedel pairs only: the identity and the inversion.
    static LaueMerge FriedelPairs();

    // The greatest image of (h k l) in the order of h, then k, then l.
    LatticePoint Representative(const LatticePoint& hkl) const;
    std::size_t Order() const { return operations_.size(); }
    const std::vector<HklOperation>& Operations() const { return operations_; }

private:
    std::vector<HklOperation> operations_;
};

// The lattice's own mark: its space group made the point absent, or its structure extinct.
bool MarkedAbsent(const LatticePoint& point);

} // namespace crystal
