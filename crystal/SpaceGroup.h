#pragma once

#include "crystmath/UnitCell.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gemmi {
struct SpaceGroup;
struct GroupOps;
} // namespace gemmi

namespace crystal {

// One point operation as it acts on Miller indices: (h k l) goes to the row vector (h k l)·M.
using HklOperation = std::array<std::array<int, 3>, 3>;

// A space group of the International Tables, in one setting, with the
// reflections its centring, screw axes and glide planes make systematically absent.
class SpaceGroup {
public:
    // "P 1": no symmetry, nothing absent.
    SpaceGroup();

    // The group of one entry of gemmi's table of settings.
    explicit SpaceGroup(const gemmi::SpaceGroup& entry);

    // A Hermann–Mauguin symbol, full or short ("F m -3 m", "Fm-3m", "P21/c"),
    // or a number 1–230 (the standard setting); nothing when no group has it.
    // With a cell, a rhombohedral group named without ":H" or ":R" takes the
    // setting whose axes the cell's angles have.
    static std::optional<SpaceGroup> Find(const std::string& symbolOrNumber,
                                          const crystmath::UnitCell* cell = nullptr);
    // The full symbols of all settings, for completing what the user types.
    static std::vector<std::string> Symbols();

    std::string HermannMauguin() const; // "F m -3 m"
    int Number() const;
    const char* CrystalSystem() const; // "cubic"
    // The lattice's centring in this setting: P, A, B, C, I, F, or R for rhombohedral
    // centring of hexagonal axes (rhombohedral axes are primitive).
    char Centring() const;

    bool IsAbsent(int h, int k, int l) const;
    // The Laue group: the rotations of the group and their inverses through the
    // origin, as they act on Miller indices, each once.
    std::vector<HklOperation> LaueOperations() const;
    // True when every rotation of the group maps the cell onto itself, the cell's
    // lengths within `lengthTolerance` (ångström), its angles within `angleTolerance` (degrees).
    bool CellFits(const crystmath::UnitCell& cell, double lengthTolerance, double angleTolerance) const;

    // Every operation of the group, centring included.
    const gemmi::GroupOps& Operations() const;
    // The entry of gemmi's table of settings, for gemmi's own file writers.
    const gemmi::SpaceGroup& Entry() const { return *group_; }

    // The same setting of the same group.
    bool operator==(const SpaceGroup& other) const { return group_ == other.group_; }

private:
    const gemmi::SpaceGroup* group_; // an entry of gemmi's static table
    std::shared_ptr<const gemmi::GroupOps> operations_;
    bool hasAbsences_ = false;
};

} // namespace crystal
