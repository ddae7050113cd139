/*
 * Tests a two-part button that emits a signal for its upper or lower half, and a number field that
 * joins such a button to a model. Mouse, key and focus events go straight to the widgets, which
 * are never shown. The field's tests compare the texts recorded at each run of the model's change
 * handler, so they check how often it runs as well as the final value.
 */
#include "ui/SpinEdit.h"
#include "ui/SpinButton.h"

#include "WidgetEvents.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace widgetevents;

TEST(SpinButton, AClickOnEachHalfEmitsItsSignal) {
    ui::SpinButton button;
    button.resize(17, 23);
    QSignalSpy up(&button, &ui::SpinButton::upClicked);
    QSignalSpy down(&button, &ui::SpinButton::downClicked);
    // In a button 23 pixels high, y = 3 lies in the upper half and y = 19 and 20 in the lower.
    Click(button, {8, 3});
    Click(button, {8, 20});
    Click(button, {8, 19});
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 2);
}

TEST(SpinButton, ReleasingOverTheOtherHalfOrOutsideIsNoClick) {
    ui::SpinButton button;
    button.resize(17, 23);
    QSignalSpy up(&button, &ui::SpinButton::upClicked);
    QSignalSpy down(&button, &ui::SpinButton::downClicked);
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
    ui::SpinButton& Buttons() { return *edit.findChild<ui::SpinButton*>(); }
    void Leave() {
        // The field never has real focus here, so the event that leaving it would cause is sent by
        // hand.
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &event);
    }

    toolkit::SpinEditModel model{1, 10, 4};
    ui::SpinEdit edit{model};
    std::vector<std::string> seen;
};

TEST_F(SpinEditTest, ButtonsAndArrowKeysStepWithinTheRange) {
    model.SetValue(9);
    // Drops anything recorded while the starting value was set.
    seen.clear();
    emit Buttons().upClicked();
    Key(edit, Qt::Key_Up); // already at the maximum
    emit Buttons().downClicked();
    Key(edit, Qt::Key_Down);
    // From 9 the button gives 10; the Up key stays at 10 but is still reported; the two steps down
    // give 9 and 8.
    EXPECT_EQ(seen, (std::vector<std::string>{"10", "10", "9", "8"}));
    EXPECT_EQ(edit.text(), QStringLiteral("8"));
}

TEST_F(SpinEditTest, TypingRunsTheChangeHandlerForEveryEdit) {
    Retype(edit, QStringLiteral("12"));
    Key(edit, Qt::Key_Backspace);
    Key(edit, Qt::Key_Backspace);
    // The first key replaces the selected content, hence "1" and not "41". Out-of-range and empty
    // texts are reported as they stand while typing.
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
