#include "indexing/AnswerCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using indexing::CellAnswer;

bool Says(const indexing::AnswerVerdict& verdict, const std::string& text) {
    return verdict.message.find(text) != std::string::npos;
}

// Rock salt: a cubic F lattice. Its conventional cell with the lattice, its primitive
// rhombohedral cell alone, or a rhombohedral setting are all right.
TEST(AnswerCheck, AcceptsAnySettingOfTheTrueLattice) {
    indexing::AnswerCheck check({5.64, 5.64, 5.64, 90, 90, 90}, 'F');
    EXPECT_EQ(check.TrueLattice(), "cF");
    const CellAnswer right[] = {
        {"cF", {5.64, 5.64, 5.64, 90, 90, 90}},
        {"", {3.988, 3.988, 3.988, 60, 60, 60}},
        {"", {3.99, 3.99, 3.99, 120, 120, 90}}, // another primitive setting
        {"cF", {5.66, 5.63, 5.645, 90.2, 89.9, 90}},
    };
    for (const CellAnswer& answer : right) {
        const indexing::AnswerVerdict verdict = check.Check(answer);
        EXPECT_TRUE(verdict.correct) << verdict.message;
        EXPECT_TRUE(Says(verdict, "Right")) << verdict.message;
    }
    EXPECT_EQ(check.WrongAnswers(), 0);
}

// Wrong answers say what is wrong; from the third on they carry a hint.
TEST(AnswerCheck, ExplainsWrongAnswersAndHintsAfterThree) {
    indexing::AnswerCheck check({5.64, 5.64, 5.64, 90, 90, 90}, 'F');
    const struct {
        CellAnswer answer;
        const char* says;
    } wrong[] = {
        {{"", {5.64, 5.64, 5.64, 90, 90, 90}}, "4 times the crystal's"},
        {{"cP", {5.64, 5.64, 5.64, 90, 90, 90}}, "4 times the crystal's"},
        {{"hR", {3.988, 3.988, 3.988, 60, 60, 60}}, "its Bravais lattice is not hR"},
        {{"", {4.02, 3.988, 3.988, 60, 60, 60}}, "no setting of your cell"},
    };
    int count = 0;
    for (const auto& w : wrong) {
        const indexing::AnswerVerdict verdict = check.Check(w.answer);
        ++count;
        EXPECT_FALSE(verdict.correct) << w.says;
        EXPECT_TRUE(Says(verdict, w.says)) << verdict.message;
        EXPECT_EQ(Says(verdict, "Hint: the crystal's lattice is cF"),
                  count >= indexing::WrongAnswersBeforeHint)
            << verdict.message;
    }
    EXPECT_EQ(check.WrongAnswers(), 4);
}

// Answers that are no cell, or name no Bravais lattice, are turned back without counting.
TEST(AnswerCheck, TurnsBackWhatIsNoAnswer) {
    indexing::AnswerCheck check({5.5, 5.5, 18.2, 90, 90, 120}, 'R');
    EXPECT_EQ(check.TrueLattice(), "hR");
    const CellAnswer invalid[] = {
        {"", {0, 5, 5, 90, 90, 90}},
        {"", {5, 5, 5, 90, 90, 190}},
        {"", {5, 5, 5, 30, 40, 100}},
        {"xY", {5, 5, 5, 90, 90, 90}},
    };
    for (const CellAnswer& answer : invalid)
        EXPECT_FALSE(check.Check(answer).correct);
    EXPECT_EQ(check.WrongAnswers(), 0);
    // The rhombohedral lattice on hexagonal or on rhombohedral axes.
    EXPECT_TRUE(check.Check({"hR", {5.5, 5.5, 18.2, 90, 90, 120}}).correct);
    EXPECT_TRUE(check.Check({"hR", {6.8475, 6.8475, 6.8475, 47.358, 47.358, 47.358}}).correct);
}

} // namespace
