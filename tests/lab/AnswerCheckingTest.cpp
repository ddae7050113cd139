/*
 * Checks that an answer about the unit cell is judged against the crystal the model holds at that
 * moment. The tests put a definition in an ExperimentModel, send cells through one AnswerChecking
 * and read the verdict's flag and message. Wrong answers are counted between calls, so the order
 * of the checks matters.
 */
#include "lab/AnswerChecking.h"
#include "lab/CrystalDefinitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

experiment::CrystalDefinition Crystal(crystmath::UnitCell cell, const std::string& group) {
    experiment::CrystalDefinition crystal;
    crystal.cell = cell;
    crystal.spaceGroup = group;
    return crystal;
}

bool Hints(const indexing::AnswerVerdict& verdict) {
    return verdict.message.find("Hint") != std::string::npos;
}

TEST(AnswerChecking, TakesTheCentringFromTheDefinedSpaceGroup) {
    EXPECT_EQ(lab::DefinedCentring(Crystal({8.1, 8.1, 8.1, 90, 90, 90}, "F m -3 m")), 'F');
    EXPECT_EQ(lab::DefinedCentring(Crystal({5, 6, 7, 90, 100, 90}, "C 1 2/c 1")), 'C');
    EXPECT_EQ(lab::DefinedCentring(Crystal({5, 6, 7, 90, 100, 90}, "no such group")), 'P');
}

// The primitive cell of cF and its conventional cell are both right; the crystal is the
// model's definition as it stands when checked, and a new crystal counts wrong answers anew.
TEST(AnswerChecking, ChecksAgainstTheCrystalAsDefinedNow) {
    experiment::ExperimentModel model;
    model.SetDefinition(Crystal({8.1, 8.1, 8.1, 90, 90, 90}, "F m -3 m"));
    lab::AnswerChecking checking(model);
    // A face-centred cube of edge 8.1 has a primitive cell with edges of 8.1/√2, about 5.728, and
    // angles of 60°.
    const double edge = 8.1 / std::sqrt(2.0);
    EXPECT_TRUE(checking.Check({"", {edge, edge, edge, 60, 60, 60}}).correct);
    EXPECT_TRUE(checking.Check({"cF", {8.1, 8.1, 8.1, 90, 90, 90}}).correct);
    const indexing::CellAnswer cubicP{"", {5.64, 5.64, 5.64, 90, 90, 90}};
    EXPECT_FALSE(Hints(checking.Check(cubicP)));
    EXPECT_FALSE(Hints(checking.Check(cubicP)));
    // The third wrong answer brings the hint; the two before it must not.
    EXPECT_TRUE(Hints(checking.Check(cubicP)));

    model.SetDefinition(Crystal({5.64, 5.64, 5.64, 90, 90, 90}, "P m -3 m"));
    EXPECT_TRUE(checking.Check(cubicP).correct);
    // Three wrong answers came before the new definition, so a hint here would mean their count
    // had carried over.
    const indexing::AnswerVerdict wrong = checking.Check({"cF", {8.1, 8.1, 8.1, 90, 90, 90}});
    EXPECT_FALSE(wrong.correct);
    EXPECT_FALSE(Hints(wrong));
}

} // namespace
