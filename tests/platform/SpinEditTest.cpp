/*
 * Checks the spin button and the whole-number field that contains it, using synthetic events on
 * widgets that are never shown. Stepping stays within the range, whereas typed text may leave it
 * until the field loses the focus. The fixture records the model's text at each change, so the
 * tests see every intermediate state.
 */
#include "platform/SpinEdit.h"
#include "platform/SpinButton.h"

#include "WidgetEvents.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace widgetevents;

TEST(SpinButton, AClickOnEachHalfEmitsItsSignal) {
    platform::SpinButton button;
    button.resize(17, 23);
    QSignalSpy up(&button, &platform::SpinButton::upClicked);
    QSignalSpy down(&button, &platform::SpinButton::downClicked);
    Click(button, {8, 3});
    Click(button, {8, 20});
    // With a height of 23, y = 19 and y = 20 both fall in the lower half, hence two down clicks.
    Click(button, {8, 19});
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 2);
}

TEST(SpinButton, ReleasingOverTheOtherHalfOrOutsideIsNoClick) {
    platform::SpinButton button;
    button.resize(17, 23);
    QSignalSpy up(&button, &platform::SpinButton::upClicked);
    QSignalSpy down(&button, &platform::SpinButton::downClicked);
    // A click needs press and release in the same half; the second pair ends at x = 30, beyond the
    // width of 17.
    Press(button, {8, 3});
    Release(button, {8, 20});
    Press(button, {8, 20});
    Release(button, {30, 20});
    EXPECT_EQ(up.count() + down.count(), 0);
}

// The mouse sensitivity field: whole numbers 1 … 10.
class SpinEditTest : public ::testing::Test {
protected:
    SpinEditTest() {
        model.OnChange([this] { seen.push_back(model.Text()); });
        edit.resize(60, 21);
    }
    platform::SpinButton& Buttons() { return *edit.findChild<platform::SpinButton*>(); }
    void Leave() {
        // Sent directly, because a widget that is not shown cannot lose a real focus.
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &event);
    }

    platform::SpinEditModel model{1, 10, 4};
    platform::SpinEdit edit{model};
    std::vector<std::string> seen;
};

TEST_F(SpinEditTest, ButtonsAndArrowKeysStepWithinTheRange) {
    model.SetValue(9);
    // Drops the change made by the setup, so that only the steps are compared.
    seen.clear();
    emit Buttons().upClicked();
    Key(edit, Qt::Key_Up); // already at the maximum
    emit Buttons().downClicked();
    Key(edit, Qt::Key_Down);
    // The second "10" comes from the step at the maximum: the value stays, yet the handler runs.
    EXPECT_EQ(seen, (std::vector<std::string>{"10", "10", "9", "8"}));
    EXPECT_EQ(edit.text(), QStringLiteral("8"));
}

TEST_F(SpinEditTest, TypingRunsTheChangeHandlerForEveryEdit) {
    Retype(edit, QStringLiteral("12"));
    Key(edit, Qt::Key_Backspace);
    Key(edit, Qt::Key_Backspace);
    // 12 is above the maximum of 10 but passes while typing, as does the empty text.
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "12", "1", ""}));
}

TEST_F(SpinEditTest, LeavingBringsTheValueToTheNearerBound) {
    Retype(edit, QStringLiteral("15"));
    Leave();
    EXPECT_EQ(edit.text(), QStringLiteral("10"));
    Retype(edit, QStringLiteral("0"));
    Leave();
    EXPECT_EQ(edit.text(), QStringLiteral("1"));
}

} // namespace
