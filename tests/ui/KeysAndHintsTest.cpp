// The hints over the controls a student meets first in an exercise, the buttons Alt and
// a letter press, and Return in "Check My Answer".
#include "support/SimulatorFixture.h"
#include "ui/AnswerDialog.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class KeysAndHints : public testsupport::SimulatorFixture {
protected:
    template <class Widget = QWidget> Widget& Child(const char* name) {
        auto* child = mainWindow.findChild<Widget*>(QString::fromLatin1(name));
        if (!child) throw std::runtime_error(std::string("no control ") + name);
        return *child;
    }
    // Laid out but never shown: its views are OpenGL widgets.
    ui::MainWindow mainWindow{sim};
};

TEST_F(KeysAndHints, TheExerciseControlsAndEntriesCarryHints) {
    for (const char* name : {"hideCrystal", "mosaicSpread"})
        EXPECT_FALSE(Child(name).toolTip().isEmpty()) << name;
    // An action without a tip of its own shows its caption as one.
    for (const char* name : {"findCellAction", "checkAnswerAction", "detectorImageAction"})
        EXPECT_NE(Child<QAction>(name).toolTip(), Child<QAction>(name).iconText()) << name;
}

TEST_F(KeysAndHints, TheActionButtonsUnderlineTheirFirstLetter) {
    const struct {
        const char* name;
        const char* text;
    } buttons[] = {{"goButton", "&GO!"},
                   {"updateButton", "&Update R.L."},
                   {"findCellButton", "&Find Cell"},
                   {"checkAnswerButton", "&Check"}};
    for (const auto& button : buttons)
        EXPECT_EQ(Child<QPushButton>(button.name).text(), QString::fromUtf8(button.text)) << button.name;
    // The button keeps its mnemonic as its caption changes.
    GenerateLattice(8, 8, 8, 90, 90, 90, 1.5);
    sweep.goButton.Click();
    EXPECT_EQ(Child<QPushButton>("goButton").text(), QStringLiteral("&STOP!"));
}

TEST_F(KeysAndHints, ReturnInAnAnswerFieldChecksTheAnswer) {
    sim.AnswerChecking().window.Show();
    auto& field = Child<QLineEdit>("answerA");
    QTest::keyClicks(&field, QStringLiteral("x"));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(Child<QLabel>("answerVerdict").text(),
              QStringLiteral("Enter a number for each of a, b, c, α, β and γ."));
}

} // namespace
