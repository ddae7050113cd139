/*
 * Checks that small widgets and the toolkit models under them stay in step in both directions: a
 * click, key or typed text reaches the model and runs its handler, and a change made to the model
 * from code shows in the widget. The model is built before its widget, since the widget is given
 * it at construction. Handlers append to a list or raise a counter, so a handler that ran twice or
 * not at all fails the test too.
 */
#include "ui/CheckButton.h"
#include "ui/ColourSwatch.h"
#include "ui/ComboBox.h"
#include "ui/ModelButton.h"
#include "ui/ReadoutPanel.h"
#include "ui/TextLabel.h"
#include "ui/TwoStateSwitch.h"

#include "QtPrinters.h"
#include "WidgetEvents.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace widgetevents;

TEST(CheckBox, AClickGoesThroughTheModelWhichRunsItsHandlerOnce) {
    toolkit::CheckBoxModel model{false};
    std::vector<bool> seen;
    // Reads the model, not the widget, so the list shows that the new state is already in place
    // when the handler runs.
    model.OnClick([&] { seen.push_back(model.Checked()); });
    ui::CheckBox box{model, QStringLiteral("Show Frames")};
    box.click();
    box.click();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    model.SetChecked(true); // from code, as "Close" of the frame window does
    EXPECT_TRUE(box.isChecked());
}

TEST(RadioButton, AClickRunsItsSelectionAndShowsWhatTheModelsHold) {
    toolkit::CheckBoxModel omega{true}, phi{false};
    // Sets both models in one call, so that one is checked and the other is not: `select(false)`
    // gives omega false and phi true.
    const auto select = [&](bool isOmega) {
        omega.SetChecked(isOmega);
        phi.SetChecked(!isOmega);
    };
    ui::RadioButton omegaButton{omega, QStringLiteral("Omega"), [&] { select(true); }};
    ui::RadioButton phiButton{phi, QStringLiteral("Phi"), [&] { select(false); }};
    phiButton.click();
    EXPECT_TRUE(phiButton.isChecked());
    EXPECT_FALSE(omegaButton.isChecked());
    phiButton.click(); // a selected radio button stays selected
    EXPECT_TRUE(phiButton.isChecked());
    EXPECT_TRUE(phi.Checked());
}

TEST(ModelButton, ShowsTheCaptionAndClicksTheModelOnlyWhileEnabled) {
    toolkit::ButtonModel model{"GO!"};
    int clicks = 0;
    model.OnClick([&] { ++clicks; });
    ui::PushButton push{model};
    ui::SpeedButton speed{model}; // the last widget follows the model; both click it
    speed.click();
    model.SetCaption("STOP!");
    EXPECT_EQ(speed.text(), QStringLiteral("STOP!"));
    model.SetEnabled(false);
    EXPECT_FALSE(speed.isEnabled());
    // The one click counted is that of `speed`, made before the model was disabled.
    push.click(); // a disabled model ignores the click
    EXPECT_EQ(clicks, 1);
}

TEST(TextLabel, FollowsTheModelsTextAndEnabledState) {
    toolkit::TextModel model{"Scale"};
    // Disabled before the label exists, so the label has to take over the state at construction
    // and not just follow later changes.
    model.SetEnabled(false);
    ui::TextLabel label{model};
    EXPECT_EQ(label.text(), QStringLiteral("Scale"));
    EXPECT_FALSE(label.isEnabled());
    model.SetText("# R.L. Points = 1261");
    EXPECT_EQ(label.text(), QStringLiteral("# R.L. Points = 1261"));
}

TEST(TwoStateSwitch, PressingItFlipsTheStateBeforeTheHandlerRuns) {
    toolkit::SwitchModel model;
    std::vector<bool> seen;
    model.OnClick([&] { seen.push_back(model.On()); });
    ui::TwoStateSwitch shutter{model, QStringLiteral("Shutter")};
    shutter.resize(shutter.sizeHint());
    Press(shutter, {5, 5});
    Press(shutter, {5, 5}, Qt::RightButton);
    Key(shutter, Qt::Key_Space);
    // Three inputs leave two entries; the first flip reads true and the second false.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(ColourSwatch, AClickOnItClicksTheModel) {
    toolkit::SwatchModel model{{0xE12C11}};
    int clicks = 0;
    model.OnClick([&] { ++clicks; });
    ui::ColourSwatch swatch{model};
    Click(swatch, {10, 10});
    Press(swatch, {10, 10});
    // This release also has to end the press before it, or the next release at {10, 10} would
    // complete a click.
    Release(swatch, {40, 10}); // released beside it: no click
    Release(swatch, {10, 10}); // released without a press: no click
    EXPECT_EQ(clicks, 1);
}

TEST(ColourSwatch, ShowsTheModelsColour) {
    toolkit::SwatchModel model{{0x6D1D55}};
    ui::ColourSwatch swatch{model};
    // Red is the high byte: 0x6D, 0x1D and 0x55 are 109, 29 and 85.
    EXPECT_EQ(swatch.grab().toImage().pixelColor(10, 10), QColor(109, 29, 85));
    model.SetColour(foundation::colours::Teal);
    EXPECT_EQ(swatch.grab().toImage().pixelColor(10, 10), QColor(0, 128, 128));
}

TEST(ReadoutPanel, PassesOnPressesAndDragsWithTheButtonsHeld) {
    toolkit::TextModel model{"0.0"};
    ui::ReadoutPanel panel{model};
    QSignalSpy pressed(&panel, &ui::ReadoutPanel::mousePressed);
    QSignalSpy moved(&panel, &ui::ReadoutPanel::mouseMoved);
    Press(panel, {12, 7}, Qt::RightButton);
    // The panel is 50 by 21 pixels, so x = 80 and y = -5 both lie outside it and must arrive
    // unclamped.
    Move(panel, {80, -5}, Qt::LeftButton); // a drag goes on beyond the panel's edge
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toInt(), 12);
    EXPECT_EQ(pressed[0][1].toInt(), 7);
    EXPECT_EQ(pressed[0][2].value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::RightButton));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toInt(), 80);
    EXPECT_EQ(moved[0][1].toInt(), -5);
    EXPECT_EQ(moved[0][2].value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::LeftButton));
}

TEST(ReadoutPanel, IsLightYellowAndShowsTheModelsText) {
    toolkit::TextModel model{"-175.0"};
    model.SetHint("Use mouse-drag to change omega angle");
    ui::ReadoutPanel panel{model};
    EXPECT_EQ(panel.size(), QSize(50, 21));
    EXPECT_EQ(panel.toolTip(), QStringLiteral("Use mouse-drag to change omega angle"));
    // Grabbed while the text is still "-175.0"; pixel (3, 10) shows the background beside it. The
    // later grab has no text, so the two images would be equal if text were not drawn.
    const QImage blank = panel.grab().toImage();
    EXPECT_EQ(blank.pixelColor(3, 10), QColor(255, 255, 128));
    model.SetText("");
    EXPECT_NE(panel.grab().toImage(), blank); // the text was drawn
}

class ComboBoxTest : public ::testing::Test {
protected:
    ComboBoxTest() {
        // Set once all members exist, so `seen` holds only changes made after the box was built.
        model.OnChange([this] { seen.push_back({model.ItemIndex(), model.Text()}); });
    }
    toolkit::ComboBoxModel model{{"Ag", "Mo", "Cu", "Co", "Fe", "Cr"}, 1};
    ui::ComboBox box{model};
    std::vector<std::pair<int, std::string>> seen;
};

TEST_F(ComboBoxTest, StartsWithTheModelsEntries) {
    EXPECT_EQ(box.count(), 6);
    EXPECT_EQ(box.currentText(), QStringLiteral("Mo"));
}

TEST_F(ComboBoxTest, PickingAnEntrySelectsItInTheModel) {
    box.setCurrentIndex(2);
    // In Qt, setCurrentIndex does not emit `activated`, which stands for a user's choice, so the
    // test emits it. The single entry in `seen` shows that the model is changed once for the pair
    // of calls.
    emit box.activated(2);
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{2, "Cu"}}));
}

TEST_F(ComboBoxTest, TypingSetsTheModelsText) {
    Retype(*box.lineEdit(), QStringLiteral("W"));
    // "W" is not in the list, so the index is -1 while the text is kept as typed.
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{-1, "W"}}));
    EXPECT_EQ(box.currentText(), QStringLiteral("W"));
}

TEST_F(ComboBoxTest, TheFieldTakesTheModelsColour) {
    model.SetColour(foundation::colours::Grey);
    EXPECT_EQ(box.lineEdit()->palette().color(QPalette::Base), QColor(128, 128, 128));
    model.Select(3);
    EXPECT_EQ(box.currentText(), QStringLiteral("Co"));
}

} // namespace
