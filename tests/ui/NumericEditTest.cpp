/*
 * Drives a numeric line edit with synthetic key and focus events and checks what reaches the model
 * behind it. The fixture joins one edit to one model and a recording message service, and the
 * model's two callbacks append to a shared list, from which a test reads what ran and in which
 * order. Typed text goes into the model at once, while the callbacks and the reformatting wait
 * until the field is left or Enter is pressed. The last test uses two fields in a shown window,
 * because there the focus itself has to move.
 */
#include "ui/NumericEdit.h"

#include "QtPrinters.h"
#include "WidgetEvents.h"
#include "support/FakeServices.h"

#include <QFocusEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::RecordingMessages;

// Sends the event straight to the widget, so a field that is in no active window can still be left
// for a chosen reason.
void FocusOut(QWidget& widget, Qt::FocusReason reason) {
    QFocusEvent event(QEvent::FocusOut, reason);
    QApplication::sendEvent(&widget, &event);
}

// An angle field of the unit cell dialog: two decimals, 55 … 140.
class NumericEditTest : public ::testing::Test {
protected:
    NumericEditTest() {
        // Both callbacks store the model's text as it is when they run, so an entry also tells
        // whether the text had been reformatted by then.
        model.OnInvalidEntry([this] { events.push_back("invalid " + model.Text()); });
        model.OnExit([this] { events.push_back("exit " + model.Text()); });
    }
    void Type(const QString& text) { widgetevents::Retype(edit, text); }

    RecordingMessages messages;
    toolkit::NumericEditModel model{2, 55, 140, 90};
    // Built from the two members above, so it has to stay declared after them.
    ui::NumericEdit edit{model, messages};
    std::vector<std::string> events;
};

TEST_F(NumericEditTest, ShowsTheModelsTextAndPassesOnWhatIsTyped) {
    EXPECT_EQ(edit.text(), QStringLiteral("90.00"));
    Type(QStringLiteral("54.5"));
    EXPECT_EQ(model.Text(), "54.5");
    // The model keeps two decimals, so 100.004 is shown as 100.00.
    model.SetValue(100.004);
    EXPECT_EQ(edit.text(), QStringLiteral("100.00"));
}

TEST_F(NumericEditTest, LeavingWithAValueOutOfRangeRunsInvalidEntryBeforeExit) {
    Type(QStringLiteral("54.99"));
    FocusOut(edit, Qt::TabFocusReason);
    EXPECT_EQ(events, (std::vector<std::string>{"invalid 54.99", "exit 54.99"}));
}

TEST_F(NumericEditTest, LeavingWithAValueInRangeRunsOnlyExitAndShowsTheFieldsDecimals) {
    // These are the two ends of the range, and both still count as inside it.
    for (const char* text : {"55", "140"}) {
        Type(QString::fromLatin1(text));
        FocusOut(edit, Qt::MouseFocusReason);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"exit 55.00", "exit 140.00"}));
    EXPECT_EQ(edit.text(), QStringLiteral("140.00"));
}

TEST_F(NumericEditTest, EnterCommitsTheFieldAsLeavingItDoes) {
    edit.SetNumbersOnly();
    Type(QStringLiteral("54.99"));
    QTest::keyClick(&edit, Qt::Key_Return);
    Type(QStringLiteral("100"));
    QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(events, (std::vector<std::string>{"invalid 54.99", "exit 54.99", "exit 100.00"}));
    EXPECT_EQ(edit.text(), QStringLiteral("100.00"));
}

TEST_F(NumericEditTest, TextThatShowsNoNumberGivesTheConversionMessageAndStops) {
    // The second character is the letter o, not a zero. No number can be read, so neither callback
    // runs.
    Type(QStringLiteral("9o"));
    FocusOut(edit, Qt::TabFocusReason);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, toolkit::MessageKind::Error);
    EXPECT_EQ(messages.shown[0].text, "'9o' is not a valid floating point value");
    EXPECT_TRUE(events.empty());
}

TEST_F(NumericEditTest, TheWindowLosingTheFocusIsNoExit) {
    // 20 lies below 55, so a real exit would have recorded an invalid entry as well.
    Type(QStringLiteral("20"));
    FocusOut(edit, Qt::ActiveWindowFocusReason);
    FocusOut(edit, Qt::PopupFocusReason);
    EXPECT_TRUE(events.empty());
}

TEST_F(NumericEditTest, NumbersOnlyAcceptsDigitsOneLeadingSignAndOnePoint) {
    edit.SetNumbersOnly();
    // The leading minus and the first point stay; the second point, the plus and the letter are
    // dropped, which leaves -1.234.
    Type(QStringLiteral("-1.2.3+a4"));
    EXPECT_EQ(edit.text(), QStringLiteral("-1.234"));
    EXPECT_EQ(model.Text(), "-1.234");
}

// Moving the focus between two fields of a shown window, as the user does.
TEST(NumericEditFocus, MovingToAnotherFieldLeavesTheFirstAndAnInvalidEntryCanTakeTheFocusBack) {
    RecordingMessages messages;
    toolkit::NumericEditModel a{3, 4, 60, 5}, b{3, 4, 60, 5};
    QWidget window;
    auto* first = new ui::NumericEdit(a, messages, &window);
    auto* second = new ui::NumericEdit(b, messages, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    int invalid = 0;
    a.OnInvalidEntry([&] {
        ++invalid;
        a.RequestFocus();
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    first->setFocus(Qt::MouseFocusReason);
    widgetevents::Retype(*first, QStringLiteral("3.99"));
    second->setFocus(Qt::TabFocusReason);
    // 3.99 is just under the lower limit of 4. A count of one shows that handing the focus back
    // from inside the handler does not report the entry again.
    EXPECT_EQ(invalid, 1);
    EXPECT_TRUE(first->hasFocus());
}

} // namespace
