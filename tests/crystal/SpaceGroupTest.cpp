/*
 * Tests how space groups are looked up and applied: finding one from a typed symbol or number,
 * choosing the axes of a rhombohedral group, deciding which reflections are absent and whether a
 * cell suits the crystal system. Each test walks a table of cases and names the failing case in
 * its message. Find returns an optional, so the result is checked before it is used. The tests
 * share no state and can run in any order.
 */
#include "crystal/SpaceGroup.h"

#include <gtest/gtest.h>

namespace {

using crystal::SpaceGroup;
using crystmath::UnitCell;

struct AbsenceCase {
    const char* group;
    int h, k, l;
    bool absent;
};

TEST(SpaceGroupTest, SystematicAbsences) {
    // A reflection is absent when a symmetry operation maps it onto itself but shifts its phase by
    // a part of a cycle. The 2₁ axis moves by b/2, so 0k0 is shifted by k/2 cycles: half a cycle
    // for 010, which cancels, and a whole one for 020, which does not.
    const AbsenceCase cases[] = {
        // F centring: h, k, l all even or all odd.
        {"F m -3 m", 1, 0, 0, true},
        {"F m -3 m", 1, 1, 0, true},
        {"F m -3 m", 2, 1, 0, true},
        {"F m -3 m", 1, 1, 1, false},
        {"F m -3 m", 2, 0, 0, false},
        {"F m -3 m", -3, 1, 1, false},
        // 2₁ along b: 0k0 with k odd.
        {"P 1 21 1", 0, 1, 0, true},
        {"P 1 21 1", 0, -3, 0, true},
        {"P 1 21 1", 0, 2, 0, false},
        {"P 1 21 1", 1, 1, 0, false},
        // c glide ⟂ b as well: h0l with l odd.
        {"P 1 21/c 1", 1, 0, 1, true},
        {"P 1 21/c 1", 2, 0, -3, true},
        {"P 1 21/c 1", 1, 0, 2, false},
        {"P 1 21/c 1", 0, 1, 0, true},
        {"P 1 21/c 1", 1, 1, 1, false},
        // I centring: h + k + l odd.
        {"I m -3 m", 1, 0, 0, true},
        {"I m -3 m", 1, 1, 1, true},
        {"I m -3 m", 1, 1, 0, false},
        {"I 2 2 2", 2, 1, 0, true},
        {"I 2 2 2", 2, 1, 1, false},
        // The diamond glide of silicon's group absents 200, which F centring allows.
        {"F d -3 m :2", 2, 0, 0, true},
        {"F d -3 m :2", 4, 0, 0, false},
        // Nothing is absent without symmetry.
        {"P 1", 1, 0, 0, false},
        {"P 1", 0, 0, 1, false},
    };
    for (const AbsenceCase& c : cases) {
        const std::optional<SpaceGroup> group = SpaceGroup::Find(c.group);
        ASSERT_TRUE(group) << c.group;
        EXPECT_EQ(group->IsAbsent(c.h, c.k, c.l), c.absent) << c.group << " " << c.h << c.k << c.l;
        // The mate's phase shift is the negative of the first one, and so whole exactly when the
        // first is; both must get the same answer.
        EXPECT_EQ(group->IsAbsent(-c.h, -c.k, -c.l), c.absent) << c.group << " Friedel mate";
    }
}

TEST(SpaceGroupTest, FindsSymbolsShortSymbolsAndNumbers) {
    // 4294967297 is 2³² + 1 and 4294967310 is 2³² + 14, so a 32-bit parse would turn them into the
    // valid groups 1 and 14. 231 is one past the last group. Blanks around a number are ignored,
    // but a trailing letter as in 14a spoils it.
    const struct {
        const char* typed;
        const char* symbol; // nullptr: no such group
    } cases[] = {
        {"F m -3 m", "F m -3 m"},
        {"Fm-3m", "F m -3 m"},
        {"225", "F m -3 m"},
        {"P21/c", "P 1 21/c 1"},
        {"14", "P 1 21/c 1"},
        {"1", "P 1"},
        {"P 1", "P 1"},
        {"Q 9", nullptr},
        {"231", nullptr},
        {"", nullptr},
        {"0", nullptr},
        // Only 1–230 count as numbers: not other programs' setting codes, nor numbers that wrap at 32 bits.
        {"1005", nullptr},
        {"3018", nullptr},
        {"4294967297", nullptr},
        {"4294967310", nullptr},
        {" 14 ", "P 1 21/c 1"},
        {"14a", nullptr},
        {"-14", nullptr},
        {"230", "I a -3 d"},
    };
    for (const auto& c : cases) {
        const std::optional<SpaceGroup> group = SpaceGroup::Find(c.typed);
        // Presence is asserted first, so a row with nullptr does not reach the comparison of
        // symbols.
        ASSERT_EQ(group.has_value(), c.symbol != nullptr) << c.typed;
        if (group) {
            EXPECT_EQ(group->HermannMauguin(), c.symbol) << c.typed;
        }
    }
    EXPECT_EQ(SpaceGroup().HermannMauguin(), "P 1");
}

// "R -3 c" or 167 alone is ambiguous: the cell's angles choose hexagonal or rhombohedral axes.
TEST(SpaceGroupTest, ARhombohedralGroupTakesTheAxesOfTheCell) {
    // The first cell has a = b and angles of 90, 90 and 120; the second has three equal edges and
    // three equal angles other than 90. These are the two ways to choose axes for a rhombohedral
    // group.
    const UnitCell hexagonal{4.76, 4.76, 12.99, 90, 90, 120},
        rhombohedral{5.13, 5.13, 5.13, 55.28, 55.28, 55.28};
    const struct {
        const char* typed;
        // With nullptr there is no cell to go by, and hexagonal axes are taken. A suffix in the
        // typed symbol wins over the cell, so R -3 c:H stays hexagonal even with the rhombohedral
        // cell, and 225, which has no such choice, is unaffected.
        const UnitCell* cell;
        const char* symbol;
    } cases[] = {
        {"R -3 c", &hexagonal, "R -3 c:H"}, {"R -3 c", &rhombohedral, "R -3 c:R"},
        {"167", &rhombohedral, "R -3 c:R"}, {"167", &hexagonal, "R -3 c:H"},
        {"167", nullptr, "R -3 c:H"},       {"R -3 c:H", &rhombohedral, "R -3 c:H"},
        {"225", &rhombohedral, "F m -3 m"},
    };
    for (const auto& c : cases) {
        const std::optional<SpaceGroup> group = SpaceGroup::Find(c.typed, c.cell);
        ASSERT_TRUE(group) << c.typed;
        EXPECT_EQ(group->HermannMauguin(), c.symbol) << c.typed;
    }
}

TEST(SpaceGroupTest, CellMustFitTheCrystalSystemWithinTheShownDecimals) {
    // In a monoclinic group the angle at the unique axis is free: β = 100 fits P 1 21/c 1, while P
    // 1 1 21 has c unique and takes γ = 100 but refuses β = 100.
    const struct {
        const char* group;
        UnitCell cell;
        bool fits;
    } cases[] = {
        {"P 1", {7.1, 8.2, 9.3, 80, 95, 105}, true},
        {"F m -3 m", {5.64, 5.64, 5.64, 90, 90, 90}, true},
        {"F m -3 m", {5.64, 5.64, 5.641, 90, 90, 90}, false},
        {"F m -3 m", {5.64, 5.64, 5.64, 90, 90, 90.01}, false},
        {"P 1 21/c 1", {7, 8, 9, 90, 100, 90}, true},
        {"P 1 21/c 1", {7, 8, 9, 91, 100, 90}, false},
        {"P 1 1 21", {7, 8, 9, 90, 90, 100}, true}, // c unique
        {"P 1 1 21", {7, 8, 9, 90, 100, 90}, false},
        {"P 21 21 21", {7, 8, 9, 90, 90, 90}, true},
        {"P 21 21 21", {7, 8, 9, 90, 90, 120}, false},
        {"P 41", {6, 6, 9, 90, 90, 90}, true},
        {"P 41", {6, 6.001, 9, 90, 90, 90}, false},
        {"P 63/m m c", {3, 3, 5, 90, 90, 120}, true},
        {"P 63/m m c", {3, 3, 5, 90, 90, 90}, false},
        {"R 3 :R", {6, 6, 6, 70, 70, 70}, true},
        {"R 3 :R", {6, 6, 6, 70, 70, 71}, false},
    };
    for (const auto& c : cases) {
        const std::optional<SpaceGroup> group = SpaceGroup::Find(c.group);
        ASSERT_TRUE(group) << c.group;
        // The tolerances are half a unit of the last decimal, 0.0005 for edges with three and
        // 0.005 for angles with two. An edge of 5.641 beside 5.64 is off by 0.001 and an angle of
        // 90.01 by 0.01, so both are refused.
        EXPECT_EQ(group->CellFits(c.cell, 0.0005, 0.005), c.fits) << c.group;
    }
}

} // namespace
