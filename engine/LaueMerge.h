#pragma once

#include "engine/ReciprocalLattice.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {

// One point operation of a Laue group as it acts on Miller indices: (h k l) goes
// to the row vector (h k l)·M.
using HklOperation = std::array<std::array<int, 3>, 3>;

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

private:
    std::vector<HklOperation> operations_;
};

// No reflection is absent: the predicate while no space group is known.
bool NoneAbsent(const LatticePoint&);

} // namespace engine
