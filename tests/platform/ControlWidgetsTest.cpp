/*
 * Checks that the Qt widgets and the platform models behind them stay in step in both directions.
 * Input to a widget must reach its model and run the model's handler, while a change made to the
 * model in code must appear in the widget. The tests build the model first and then the widget on
 * it, so the model outlives the widget, and they record handler calls in a local list or counter.
 * Drawing is checked by grabbing the widget into an image and reading pixels.
 */
#include "platform/CheckButton.h"
#include "platform/ColourSwatch.h"
#include "platform/ComboBox.h"
#include "platform/ModelButton.h"
#include "platform/ReadoutPanel.h"
#include "platform/TextLabel.h"
#include "platform/TwoStateSwitch.h"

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
    platform::CheckBoxModel model{false};
    std::vector<bool> seen;
    // Recording the model's state inside the handler shows that the model has changed before the
    // handler runs.
    model.OnClick([&] { seen.push_back(model.Checked()); });
    platform::CheckBox box{model, QStringLiteral("Show Frames")};
    box.click();
    box.click();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    model.SetChecked(true); // from code, as "Close" of the frame window does
    EXPECT_TRUE(box.isChecked());
}

TEST(RadioButton, AClickRunsItsSelectionAndShowsWhatTheModelsHold) {
    platform::CheckBoxModel omega{true}, phi{false};
    // The two models know nothing of each other; this selection is what keeps exactly one of them
    // true.
    const auto select = [&](bool isOmega) {
        omega.SetChecked(isOmega);
        phi.SetChecked(!isOmega);
    };
    platform::RadioButton omegaButton{omega, QStringLiteral("Omega"), [&] { select(true); }};
    platform::RadioButton phiButton{phi, QStringLiteral("Phi"), [&] { select(false); }};
    phiButton.click();
    EXPECT_TRUE(phiButton.isChecked());
    EXPECT_FALSE(omegaButton.isChecked());
    phiButton.click(); // a selected radio button stays selected
    EXPECT_TRUE(phiButton.isChecked());
    EXPECT_TRUE(phi.Checked());
}

TEST(ModelButton, ShowsTheCaptionAndClicksTheModelOnlyWhileEnabled) {
    platform::ButtonModel model{"GO!"};
    int clicks = 0;
    model.OnClick([&] { ++clicks; });
    platform::PushButton push{model};
    platform::SpeedButton speed{model}; // the last widget follows the model; both click it
    speed.click();
    model.SetCaption("STOP!");
    EXPECT_EQ(speed.text(), QStringLiteral("STOP!"));
    model.SetEnabled(false);
    EXPECT_FALSE(speed.isEnabled());
    push.click(); // a disabled model ignores the click
    // The one click is that of speed. The click on push came after the model was disabled.
    EXPECT_EQ(clicks, 1);
}

TEST(TextLabel, FollowsTheModelsTextAndEnabledState) {
    platform::TextModel model{"Scale"};
    // Disabled before the label exists, so the label must take over the state when it is built and
    // not just follow later changes.
    model.SetEnabled(false);
    platform::TextLabel label{model};
    EXPECT_EQ(label.text(), QStringLiteral("Scale"));
    EXPECT_FALSE(label.isEnabled());
    model.SetText("# R.L. Points = 1261");
    EXPECT_EQ(label.text(), QStringLiteral("# R.L. Points = 1261"));
}

TEST(TwoStateSwitch, PressingItFlipsTheStateBeforeTheHandlerRuns) {
    platform::SwitchModel model;
    std::vector<bool> seen;
    model.OnClick([&] { seen.push_back(model.On()); });
    platform::TwoStateSwitch shutter{model, QStringLiteral("Shutter")};
    shutter.resize(shutter.sizeHint());
    Press(shutter, {5, 5});
    Press(shutter, {5, 5}, Qt::RightButton);
    Key(shutter, Qt::Key_Space);
    // The first entry is true because the state flips before the handler runs; the other order
    // would record false first. Three inputs leave two entries, as one of them must not count.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(ColourSwatch, AClickOnItClicksTheModel) {
    platform::SwatchModel model{0x112CE1};
    int clicks = 0;
    model.OnClick([&] { ++clicks; });
    platform::ColourSwatch swatch{model};
    Click(swatch, {10, 10});
    Press(swatch, {10, 10});
    // This release also has to end the press, or the next one inside the swatch would complete a
    // click.
    Release(swatch, {40, 10}); // released beside it: no click
    Release(swatch, {10, 10}); // released without a press: no click
    EXPECT_EQ(clicks, 1);
}

TEST(ColourSwatch, ShowsTheModelsColour) {
    platform::SwatchModel model{0x551D6D};
    platform::ColourSwatch swatch{model};
    // Red is the low byte of the value: 0x6D = 109, 0x1D = 29, 0x55 = 85.
    EXPECT_EQ(swatch.grab().toImage().pixelColor(10, 10), QColor(109, 29, 85));
    model.SetColour(0x808000);
    EXPECT_EQ(swatch.grab().toImage().pixelColor(10, 10), QColor(0, 128, 128));
}

TEST(ReadoutPanel, PassesOnPressesAndDragsWithTheButtonsHeld) {
    platform::TextModel model{"0.0"};
    platform::ReadoutPanel panel{model};
    // Both signals carry x, y and the held buttons, in that order; the checks below read them from
    // the recorded argument lists.
    QSignalSpy pressed(&panel, &platform::ReadoutPanel::mousePressed);
    QSignalSpy moved(&panel, &platform::ReadoutPanel::mouseMoved);
    Press(panel, {12, 7}, Qt::RightButton);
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
    platform::TextModel model{"-175.0"};
    model.SetHint("Use mouse-drag to change omega angle");
    platform::ReadoutPanel panel{model};
    EXPECT_EQ(panel.size(), QSize(50, 21));
    EXPECT_EQ(panel.toolTip(), QStringLiteral("Use mouse-drag to change omega angle"));
    // Taken while the panel still shows "-175.0". Emptying the text must alter the picture, which
    // proves that the text had been drawn.
    const QImage blank = panel.grab().toImage();
    // A point near the left edge, expected to show the background and not the text.
    EXPECT_EQ(blank.pixelColor(3, 10), QColor(255, 255, 128));
    model.SetText("");
    EXPECT_NE(panel.grab().toImage(), blank); // the text was drawn
}

class ComboBoxTest : public ::testing::Test {
protected:
    // Each change is recorded as index and text together, since typing can give a text that has no
    // index.
    ComboBoxTest() {
        model.OnChange([this] { seen.push_back({model.ItemIndex(), model.Text()}); });
    }
    // Declared before box, which is built on it and must be destroyed first. The 1 counts from 0
    // and selects "Mo".
    platform::ComboBoxModel model{{"Ag", "Mo", "Cu", "Co", "Fe", "Cr"}, 1};
    platform::ComboBox box{model};
    std::vector<std::pair<int, std::string>> seen;
};

TEST_F(ComboBoxTest, StartsWithTheModelsEntries) {
    EXPECT_EQ(box.count(), 6);
    EXPECT_EQ(box.currentText(), QStringLiteral("Mo"));
}

TEST_F(ComboBoxTest, PickingAnEntrySelectsItInTheModel) {
    box.setCurrentIndex(2);
    // Qt emits activated only for a choice by the user, so the test emits it after
    // setCurrentIndex. The single entry shows that the change of index alone does not run the
    // handler.
    emit box.activated(2);
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{2, "Cu"}}));
}

TEST_F(ComboBoxTest, TypingSetsTheModelsText) {
    Retype(*box.lineEdit(), QStringLiteral("W"));
    // "W" is not among the entries, so the index is -1 while the text is kept.
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{-1, "W"}}));
    EXPECT_EQ(box.currentText(), QStringLiteral("W"));
}

TEST_F(ComboBoxTest, TheFieldTakesTheModelsColour) {
    model.SetColour(0x808080);
    EXPECT_EQ(box.lineEdit()->palette().color(QPalette::Base), QColor(128, 128, 128));
    // Counted from 0, entry 3 is "Co"; a selection made in code must reach the widget too.
    model.Select(3);
    EXPECT_EQ(box.currentText(), QStringLiteral("Co"));
}

} // namespace
