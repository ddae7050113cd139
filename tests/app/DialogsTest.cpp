/*
 * Drives the cell, strategy and options dialogs with synthetic keys, focus changes and clicks,
 * then checks both the widgets and the models behind them. Each fixture takes its model from the
 * base fixture's simulator and builds the dialog on it, so a test can act on one side and read the
 * other. Controls are found by object name, which makes those names part of what the tests pin
 * down. Warnings are read from the recorded messages and stored values from the settings, so no
 * test waits for a user.
 */
#include "controls/OptionsForm.h"
#include "controls/StrategyForm.h"
#include "lattice/CellForm.h"
#include "platform/NumericEdit.h"
#include "platform/QtPrinters.h"
#include "platform/SlideBar.h"
#include "support/SimulatorFixture.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Throws instead of returning null, so a renamed control fails the test with its name rather than
// crashing at the dereference. The class is part of the search: a control with the right name but
// another type also counts as missing.
template <class Widget = QWidget> Widget& Child(QWidget& parent, const char* name) {
    auto* child = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (!child) throw std::runtime_error(std::string("no control ") + name);
    return *child;
}

// Leaves a field for another control after typing `text` over its content.
void TypeAndLeave(QLineEdit& field, const QString& text) {
    // With everything selected, the first key replaces the old content; otherwise the text would
    // be inserted into it.
    field.selectAll();
    QTest::keyClicks(&field, text);
    // Sent by hand, the focus loss does not depend on the window system ever having given the
    // field the focus. sendEvent is synchronous, so the handlers have run when this function
    // returns.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &leave);
}

class CellFormTest : public testsupport::SimulatorFixture {
protected:
    // Must stay declared before the dialog: members are initialised in declaration order, and the
    // dialog's initialiser uses this reference.
    lattice::TUnitCellForm& model = sim.CellForm;
    lattice::CellForm dialog{model, fakes.messages, nullptr};
};

TEST_F(CellFormTest, HasItsGroupsAtTheirPlaces) {
    EXPECT_EQ(dialog.size(), QSize(399, 229));
    EXPECT_EQ(Child(dialog, "GroupBox3").geometry(), QRect(7, 9, 187, 155));
    EXPECT_EQ(Child<QGroupBox>(dialog, "GroupBox3").title(), QStringLiteral("Direct Unit Cell"));
    EXPECT_EQ(Child(dialog, "GroupBox4").geometry(), QRect(206, 9, 187, 155));
    EXPECT_FALSE(Child(dialog, "GroupBox4").isEnabled());
    EXPECT_FALSE(Child(dialog, "evol").isEnabled());
}

TEST_F(CellFormTest, DerivedFieldsArePaleYellow) {
    // The colour is read from the palette's disabled group because that is the one Qt paints a
    // disabled field with, as evol is.
    for (const char* name :
         {"evol", "eastar", "ebstar", "ecstar", "ealstar", "ebestar", "egastar", "evolstar"})
        EXPECT_EQ(Child(dialog, name).palette().color(QPalette::Disabled, QPalette::Base),
                  QColor(255, 255, 128))
            << name;
    EXPECT_NE(Child(dialog, "ea").palette().color(QPalette::Base), QColor(255, 255, 128));
}

// The expected texts follow from an edge of 5: 5 · 5 · 5 = 125 and 1 / 5 = 0.2. The reciprocal
// volume is displayed in thousandths, so 1 / 125 = 0.008 reads 8.000.
TEST_F(CellFormTest, ShowingItShowsTheReciprocalCellOfTheDirectOne) {
    model.Show();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Child<QLineEdit>(dialog, "ea").text(), QStringLiteral("5.000"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "evol").text(), QStringLiteral("125.0"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "eastar").text(), QStringLiteral("0.2000"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "evolstar").text(), QStringLiteral("8.000"));
    EXPECT_EQ(Child<QLabel>(dialog, "NumRLLabel").text(), QStringLiteral("# R.L. Points = 0"));
}

// 54 lies just below the lower limit of 55. Besides the warning, the reciprocal angle must still
// read 90.00, which shows that the refused value was not used in the calculation.
TEST_F(CellFormTest, LeavingAFieldWithAValueOutOfRangeWarns) {
    model.Show();
    TypeAndLeave(Child<QLineEdit>(dialog, "eal"), QStringLiteral("54"));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].caption, "Invalid Input!");
    EXPECT_EQ(fakes.messages.shown[0].text, "Enter a value from 55 to 140 degrees.");
    EXPECT_EQ(Child<QLineEdit>(dialog, "ealstar").text(), QStringLiteral("90.00"));
}

// Only one edge doubles, so the volume becomes 10 · 5 · 5 = 250, the reciprocal edge 1 / 10 = 0.1,
// and the reciprocal volume 1000 / 250 = 4.
TEST_F(CellFormTest, LeavingAFieldWithAValueInRangeShowsTheNewReciprocalCell) {
    model.Show();
    TypeAndLeave(Child<QLineEdit>(dialog, "ea"), QStringLiteral("10"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "evol").text(), QStringLiteral("250.0"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "eastar").text(), QStringLiteral("0.1000"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "evolstar").text(), QStringLiteral("4.000"));
}

TEST_F(CellFormTest, ClosingItStoresTheValuesAndHidesIt) {
    model.Show();
    TypeAndLeave(Child<QLineEdit>(dialog, "eb"), QStringLiteral("6.5"));
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(model.Window.Visible());
    // The key is the field's name with "_Value" appended, and the text is stored as typed, not
    // padded to the three decimals of the start value.
    EXPECT_EQ(settings.Read("TUnitCellForm", "eb_Value"), std::optional<std::string>("6.5"));
}

class StrategyFormTest : public testsupport::SimulatorFixture {
protected:
    controls::TStrategy& model = sim.Strategy;
    controls::StrategyForm dialog{model, fakes.messages, nullptr};
};

TEST_F(StrategyFormTest, ShowsItsStartValues) {
    EXPECT_EQ(dialog.size(), QSize(296, 173));
    const struct {
        const char* name;
        const char* text;
    } fields[] = {{"E_2T", "0.0"},        {"E_Omega", "0.0"},   {"E_Phi", "0.0"},
                  {"E_Detector", "6.00"}, {"E_Interval", "10"}, {"E_NumFrames", "600"},
                  {"E_StepSize", "-0.30"}};
    for (const auto& field : fields)
        EXPECT_EQ(Child<QLineEdit>(dialog, field.name).text(), QString::fromLatin1(field.text)) << field.name;
    EXPECT_EQ(Child<QPushButton>(dialog, "ScanButton").text(), QStringLiteral("GO!"));
}

// The clicks go through the widgets and the test never unchecks a button itself, so the other one
// can only be cleared by the exclusion.
TEST_F(StrategyFormTest, TheScanRadioButtonsAreExclusive) {
    auto& omega = Child<QRadioButton>(dialog, "cb_Omega");
    auto& phi = Child<QRadioButton>(dialog, "cb_Phi");
    EXPECT_TRUE(omega.isChecked());
    phi.click();
    EXPECT_TRUE(model.cb_Phi.Checked());
    EXPECT_FALSE(omega.isChecked());
    omega.click();
    EXPECT_TRUE(omega.isChecked());
    EXPECT_FALSE(phi.isChecked());
}

TEST_F(StrategyFormTest, FieldsTakeOnlyNumbers) {
    auto& step = Child<QLineEdit>(dialog, "E_StepSize");
    step.selectAll();
    // The comma and the x are dropped while the sign, the digits and the point stay, which leaves
    // "-05.25". The field is never left, so the model has to follow the typing itself.
    QTest::keyClicks(&step, QStringLiteral("-0,5x.25"));
    EXPECT_EQ(model.E_StepSize.Text(), "-05.25");
}

// Opened through the model and closed through the widget: the close has to travel back, or the two
// would disagree about being visible.
TEST_F(StrategyFormTest, ItsCloseBoxHidesIt) {
    model.Window.Show();
    dialog.close();
    EXPECT_FALSE(model.Window.Visible());
    EXPECT_FALSE(dialog.isVisible());
}

class OptionsFormTest : public testsupport::SimulatorFixture {
protected:
    controls::TOptions& model = sim.Options;
    controls::OptionsForm dialog{model, nullptr};
};

TEST_F(OptionsFormTest, ControlsActOnTheModel) {
    EXPECT_EQ(dialog.size(), QSize(166, 201));
    EXPECT_TRUE(Child<QCheckBox>(dialog, "cb_Realistic").isChecked());
    EXPECT_EQ(Child<QLineEdit>(dialog, "se1").text(), QStringLiteral("4"));
    auto& speed = Child<platform::SlideBar>(dialog, "SlideBar1");
    EXPECT_EQ(speed.toolTip(), QStringLiteral("Animation Speed"));
    // End takes the bar to the end of its range, where the animation timer's interval is 1.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&speed, &end);
    EXPECT_EQ(controls.Timer1.Interval(), 1);
    Child<QCheckBox>(dialog, "cb_DetectedRef").click();
    EXPECT_TRUE(state.OnlyDetectedReflections);
}

} // namespace
