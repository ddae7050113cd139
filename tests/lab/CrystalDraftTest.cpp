// The crystal typed before "Update R.L.": the cell dialog's rounding and refusals, the
// structure it drops once its cell or group is changed, and a crystal defined elsewhere.
#include "lab/CrystalDraft.h"
#include "lab/CrystalDefinitions.h"
#include "lab/Laboratory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The macro must expand to a string literal, because it is joined to the file name at compile
// time.
const std::string RockSalt = EWALD_EXAMPLES_DIR "/rock-salt.cif";

// Lengths are rounded to three decimals before the range is checked: 3.9996 becomes 4.000 and
// passes, 3.9994 becomes 3.999 and is refused. Angles are rounded to two: 54.994 becomes 54.99 and
// is refused, 140.004 becomes 140.00 and passes. With angles of 60, 60 and 120 the first two add
// up to the third, so the cell has no volume.
TEST(CrystalDraft, TakesEachCellValueAsItsFieldShowsItAndRefusesWhatTheFieldRefuses) {
    const struct {
        crystmath::UnitCell cell;
        std::optional<std::string> refusal;
    } cases[] = {
        {{3.9996, 5, 60.0004, 90, 90, 90}, std::nullopt}, // 4.000 and 60.000
        {{3.9994, 5, 5, 90, 90, 90}, lab::LengthRange},   {{5, 5, 61, 90, 90, 90}, lab::LengthRange},
        {{5, 5, 5, 90, 54.994, 90}, lab::AngleRange},     {{5, 5, 5, 60, 60, 120}, lab::NoCell}, // flat
        {{5, 5, 5, 140.004, 90, 90}, std::nullopt},
    };
    for (const auto& c : cases) {
        lab::CrystalDraft draft;
        EXPECT_EQ(draft.EnterCell(c.cell), c.refusal) << c.cell.a << " " << c.cell.beta;
    }
    lab::CrystalDraft draft;
    ASSERT_EQ(draft.EnterCell({7.12345, 8, 9, 91.2345, 90, 90}), std::nullopt);
    // Compared exactly: the draft must hold the rounded value itself, not the typed one shown with
    // fewer digits.
    EXPECT_EQ(draft.Typed().cell.a, 7.123);
    EXPECT_EQ(draft.Typed().cell.alpha, 91.23);
    draft.EnterResolution(0.755);
    EXPECT_EQ(draft.Typed().resolution, 0.76);
}

// Each case passes EnterCell and is refused only by Generate, which must check everything before
// it changes the laboratory. The limit 0.004 rounds to 0.00 and so is not greater than 0; edges of
// 5, 6 and 7 cannot belong to a cubic group.
TEST(CrystalDraft, ARefusedGenerationLeavesTheLaboratoryAsItWas) {
    const struct {
        const char* name;
        crystmath::UnitCell cell;
        double resolution;
        const char* group;
        std::string refusal;
    } cases[] = {
        {"limit", {5, 5, 5, 90, 90, 90}, 0.004, "P 1", "Enter a resolution limit greater than 0 Angstroms."},
        {"group", {5, 5, 5, 90, 90, 90}, 1.2, "P 7", "'P 7' is not a known space group."},
        {"misfit", {5, 6, 7, 90, 90, 90}, 1.2, "P m -3 m", lab::CellMisfit},
    };
    for (const auto& c : cases) {
        lab::Laboratory lab(1);
        const experiment::CrystalDefinition before = lab.Model().Definition();
        lab::CrystalDraft draft;
        ASSERT_EQ(draft.EnterCell(c.cell), std::nullopt) << c.name;
        draft.EnterResolution(c.resolution);
        draft.EnterSpaceGroup(c.group);
        EXPECT_EQ(draft.Generate(lab), c.refusal) << c.name;
        EXPECT_EQ(lab.Model().Definition(), before) << c.name;
        EXPECT_EQ(lab.Lattice().Count(), 0u) << c.name;
    }
}

TEST(CrystalDraft, AStructureDescribesTheCrystalUntilItsCellIsChanged) {
    lab::Laboratory lab(1);
    lab::CrystalDraft draft;
    ASSERT_EQ(draft.UseStructure(crystal::CrystalStructure::Read(RockSalt)), std::nullopt);
    EXPECT_EQ(draft.Typed().spaceGroup, "F m -3 m");
    ASSERT_EQ(draft.Generate(lab), std::nullopt);
    ASSERT_NE(lab.Structure(), nullptr);
    EXPECT_EQ(lab.Model().Definition().structureName, "rock-salt.cif");

    // The same cell typed again keeps it; another edge drops it.
    const crystmath::UnitCell cell = draft.Typed().cell;
    // The cell read back is already rounded, so entering it again changes nothing and the
    // structure stays.
    ASSERT_EQ(draft.EnterCell(cell), std::nullopt);
    EXPECT_NE(draft.Structure(), nullptr);
    ASSERT_EQ(draft.EnterCell({6, 6, 6, 90, 90, 90}), std::nullopt);
    EXPECT_EQ(draft.Structure(), nullptr);
    ASSERT_EQ(draft.Generate(lab), std::nullopt);
    // Generating without a structure must also clear the one the laboratory kept from the previous
    // generation, along with its name.
    EXPECT_EQ(lab.Structure(), nullptr);
    EXPECT_EQ(lab.Model().Definition().structureName, "");
}

TEST(CrystalDraft, FollowsACrystalDefinedByAnExperimentFile) {
    lab::Laboratory saved(1);
    lab::CrystalDraft typed;
    ASSERT_EQ(typed.UseStructure(crystal::CrystalStructure::Read(RockSalt)), std::nullopt);
    ASSERT_EQ(typed.Generate(saved), std::nullopt);

    lab::Laboratory lab(2);
    lab::CrystalDraft draft;
    draft.Follow(lab);
    EXPECT_EQ(draft.Typed().spaceGroup, "P 1");
    ASSERT_EQ(lab.Open(saved.Capture()), std::nullopt);
    // Follow is called again after Open so that the draft takes up the opened crystal, its
    // structure included.
    draft.Follow(lab);
    EXPECT_EQ(draft.Typed().spaceGroup, "F m -3 m");
    EXPECT_EQ(draft.Typed().cell, saved.Model().Definition().cell);
    ASSERT_NE(draft.Structure(), nullptr);
    // "Update R.L." then generates the opened crystal anew, with its structure.
    ASSERT_EQ(draft.Generate(lab), std::nullopt);
    // The structure's text has by now passed through Capture, Open, Follow and Generate, and must
    // come out unchanged.
    EXPECT_EQ(lab.Model().Definition().structureText, saved.Model().Definition().structureText);
}

} // namespace
