// What the cell dialog shows of the lattice it generates: the point count, its
// refusals, and which points the scene draws.
#include "support/ExperimentFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using CellDialogLatticeTest = testsupport::ExperimentFixture;

// The second pass generates over the first lattice in the same dialog, so label and spheres have
// to follow the new count and not add to the old one.
TEST_F(CellDialogLatticeTest, UpdateShowsThePointCount) {
    for (const double edge : {5.0, 60.0}) {
        GenerateThroughDialog(edge, edge, edge, 90, 90, 90, 1.2);

        EXPECT_EQ(cellDialog.pointCountLabel.Text(), "# R.L. Points = " + std::to_string(lattice.Count()));
        EXPECT_EQ(Spheres().Size(), lattice.Count());
        EXPECT_TRUE(fakes.messages.shown.empty());
    }
}

struct VisibilityCase {
    bool shutterOpen;
    bool alwaysVisible;
};

class LatticeVisibilityTest : public testsupport::ExperimentFixture,
                              public ::testing::WithParamInterface<VisibilityCase> {};

// The rule under test is visible = shutter open or box ticked; the four instantiated cases are its
// whole truth table.
TEST_P(LatticeVisibilityTest, NewLatticeIsShownWhileTheShutterIsOpenOrAlwaysVisibleIsTicked) {
    const VisibilityCase c = GetParam();
    if (c.shutterOpen) shutter.shutterSwitch.Click();
    cellDialog.alwaysVisible.SetChecked(c.alwaysVisible);
    // The cube is first forced to the opposite of the expected state, so the test passes only if
    // the update itself sets the visibility. This has to come after the click and the tick, since
    // both can change the visibility too. For {false, true} the cube starts hidden and has to end
    // up shown.
    in.latticeCube->SetVisible(!(c.shutterOpen || c.alwaysVisible));

    cellDialog.updateButton.Click();

    EXPECT_EQ(in.latticeCube->Visible(), c.shutterOpen || c.alwaysVisible);
}

INSTANTIATE_TEST_SUITE_P(States, LatticeVisibilityTest,
                         ::testing::Values(VisibilityCase{false, false}, VisibilityCase{false, true},
                                           VisibilityCase{true, false}, VisibilityCase{true, true}));

// A refused press changes nothing: same points, same label, one message.
class LatticeRefusalTest : public testsupport::ExperimentFixture {
protected:
    // Starts from a good lattice of 305 points, which is the number of integer triples with
    // h²+k²+l² up to (5/1.2)², about 17.4, counting the origin. Clearing the messages lets
    // ExpectRefused count those of the refused press alone.
    void SetUp() override {
        GenerateThroughDialog(5, 5, 5, 90, 90, 90, 1.2);
        fakes.messages.shown.clear();
    }
    void ExpectRefused(toolkit::MessageKind kind, const std::string& caption, const std::string& text) {
        cellDialog.updateButton.Click();
        // Fatal, so that shown[0] is not read from an empty list; it also catches a press that
        // reports twice.
        ASSERT_EQ(fakes.messages.shown.size(), 1u);
        EXPECT_EQ(fakes.messages.shown[0].kind, kind);
        EXPECT_EQ(fakes.messages.shown[0].caption, caption);
        EXPECT_EQ(fakes.messages.shown[0].text, text);
        EXPECT_EQ(lattice.Count(), 305u);
        EXPECT_EQ(Spheres().Size(), 305u);
        EXPECT_EQ(cellDialog.pointCountLabel.Text(), "# R.L. Points = 305");
    }
};

// Gamma equals alpha plus beta, so the three axes lie in one plane and the volume is zero. The
// fields are set without being left, so the one message comes from the button.
TEST_F(LatticeRefusalTest, FlatCell) {
    cellDialog.alphaField.SetValue(60);
    cellDialog.betaField.SetValue(60);
    cellDialog.gammaField.SetValue(120);
    ExpectRefused(toolkit::MessageKind::Warning, "Invalid Input!", "These angles do not form a unit cell.");
}

// With gamma above alpha plus beta, the term under the root of the volume formula is negative:
// about -0.23 for 60, 60 and 130. This and the flat cell's exact zero must both be refused.
TEST_F(LatticeRefusalTest, ImpossibleCell) {
    cellDialog.alphaField.SetValue(60);
    cellDialog.betaField.SetValue(60);
    cellDialog.gammaField.SetValue(130);
    ExpectRefused(toolkit::MessageKind::Warning, "Invalid Input!", "These angles do not form a unit cell.");
}

TEST_F(LatticeRefusalTest, ZeroResolutionLimit) {
    cellDialog.resolutionField.SetValue(0);
    ExpectRefused(toolkit::MessageKind::Warning, "Invalid Input!",
                  "Enter a resolution limit greater than 0 Angstroms.");
}

TEST_F(LatticeRefusalTest, NegativeResolutionLimit) {
    cellDialog.resolutionField.SetValue(-1);
    ExpectRefused(toolkit::MessageKind::Warning, "Invalid Input!",
                  "Enter a resolution limit greater than 0 Angstroms.");
}

// Text that can't be converted takes another path than a bad value: an error under the
// application's title, quoting the text, instead of a warning.
TEST_F(LatticeRefusalTest, ResolutionLimitThatIsNoNumber) {
    cellDialog.resolutionField.SetText("abc");
    ExpectRefused(toolkit::MessageKind::Error, toolkit::ApplicationTitle,
                  "'abc' is not a valid floating point value");
}

TEST_F(CellDialogLatticeTest, ShowAbsentHidesAndShowsOnlyTheAbsentPoints) {
    // In a body-centred group, reflections with an odd h+k+l are absent: (1,0,0) is, (1,1,0) is
    // not.
    cellDialog.spaceGroupField.SetText("I m -3 m");
    GenerateThroughDialog(5, 5, 5, 90, 90, 90, 1.2);
    // Compares sphere i with lattice point i, so it relies on both being in the same order. With
    // false it demands that no sphere is hidden at all.
    const auto hiddenMatchesAbsent = [this](bool absentHidden) {
        for (std::size_t i = 0; i < lattice.Count(); ++i)
            if (Spheres().Hidden(i) != (absentHidden && lattice.Points()[i].Absent)) return false;
        return true;
    };
    EXPECT_TRUE(hiddenMatchesAbsent(false));
    cellDialog.showAbsent.SetChecked(false);
    EXPECT_TRUE(hiddenMatchesAbsent(true));
    GenerateThroughDialog(5, 5, 5, 90, 90, 90, 1.5); // a new lattice keeps the choice
    EXPECT_TRUE(hiddenMatchesAbsent(true));
    cellDialog.showAbsent.SetChecked(true);
    EXPECT_TRUE(hiddenMatchesAbsent(false));
}

} // namespace
