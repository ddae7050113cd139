/*
 * Drives the cell, sweep and options dialogs the way a user would and checks what reaches the
 * controllers behind them. Widgets are looked up by object name, then typed into, clicked or
 * closed; the results are read from other widgets, the controllers, the stored settings or the
 * recorded messages. Some tests go the other way, changing a controller and expecting the dialog
 * to follow. Object names, shown texts and fixed sizes are therefore part of what these tests hold
 * in place.
 */
#include "support/SimulatorFixture.h"
#include "ui/CellDialog.h"
#include "ui/NumericEdit.h"
#include "ui/OptionsDialog.h"
#include "ui/QtPrinters.h"
#include "ui/Slider.h"
#include "ui/SweepDialog.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Finds a descendant by object name and type. A missing name or a wrong type throws, so the test
// fails with the name in its message instead of using a null pointer. The parent keeps ownership
// of the widget.
template <class Widget = QWidget> Widget& Child(QWidget& parent, const char* name) {
    auto* child = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (!child) throw std::runtime_error(std::string("no control ") + name);
    return *child;
}

// Leaves a field for another control after typing `text` over its content.
void TypeAndLeave(QLineEdit& field, const QString& text) {
    // With everything selected, the first key replaces the old content.
    field.selectAll();
    QTest::keyClicks(&field, text);
    // The event is sent directly, so the test does not depend on the window really having the
    // keyboard focus. sendEvent returns after the field has handled it, and callers can check the
    // outcome at once.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &leave);
}

// The controller and the message fake belong to the base class, so they are built before the
// dialog and outlive it.
class CellDialogTest : public testsupport::SimulatorFixture {
protected:
    ui::CellDialog dialog{cellDialog, fakes.messages, nullptr};
};

TEST_F(CellDialogTest, HasItsGroupsAtTheirPlaces) {
    // 93 pixels taller than the cell and resolution need, for the space group and structure rows
    // and the structure's label, which has the whole width and two lines.
    EXPECT_EQ(dialog.size(), QSize(399, 322));
    EXPECT_EQ(Child(dialog, "structureLabel").geometry(), QRect(11, 288, 380, 30));
    // The two groups are equal in size and stand side by side: the first ends at 7 + 187 = 194,
    // the second starts 12 pixels on at 206 and ends at 393, inside the width of 399.
    EXPECT_EQ(Child(dialog, "directCellGroup").geometry(), QRect(7, 9, 187, 155));
    EXPECT_EQ(Child<QGroupBox>(dialog, "directCellGroup").title(), QStringLiteral("Direct Unit Cell"));
    EXPECT_EQ(Child(dialog, "reciprocalCellGroup").geometry(), QRect(206, 9, 187, 155));
}

// A mystery crystal: ticking "Hide Crystal" takes the cells, the space group and the structure
// out of the dialog; the resolution and the point count stay.
TEST_F(CellDialogTest, HideCrystalTakesTheCrystalOutOfTheDialog) {
    const char* crystal[] = {"directCellGroup", "reciprocalCellGroup", "spaceGroupField", "structureLabel"};
    auto& box = Child<QCheckBox>(dialog, "hideCrystal");
    EXPECT_EQ(box.text(), QStringLiteral("Hide Crystal"));
    for (const bool hidden : {false, true, false}) {
        // Clicks only when the state has to change, so the first pass can check the dialog as it
        // starts.
        if (box.isChecked() != hidden) box.click();
        EXPECT_EQ(sim.Model().Definition().hidden, hidden);
        // The dialog is never shown here, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the child would appear if the dialog were shown.
        for (const char* name : crystal)
            EXPECT_EQ(Child(dialog, name).isVisibleTo(&dialog), !hidden) << name << hidden;
        EXPECT_TRUE(Child(dialog, "resolutionField").isVisibleTo(&dialog));
    }
    // Hidden from elsewhere (the command line, an experiment file), the dialog follows.
    sim.SetCrystalHidden(true);
    EXPECT_TRUE(box.isChecked());
    EXPECT_FALSE(Child(dialog, "directCellGroup").isVisibleTo(&dialog));
}

TEST_F(CellDialogTest, DerivedFieldsAreReadOnlyInNormalText) {
    for (const char* name : {"volumeField", "aStarField", "bStarField", "cStarField", "alphaStarField",
                             "betaStarField", "gammaStarField", "reciprocalVolumeField"}) {
        const auto& field = Child<QLineEdit>(dialog, name);
        EXPECT_TRUE(field.isEnabled()) << name;
        EXPECT_TRUE(field.isReadOnly()) << name;
        // The colour is looked up for the field's current state, so a field that was disabled
        // instead of read-only would give the Disabled group's colour.
        EXPECT_EQ(field.palette().color(QPalette::Text),
                  dialog.palette().color(QPalette::Active, QPalette::Text))
            << name;
    }
    EXPECT_FALSE(Child<QLineEdit>(dialog, "aField").isReadOnly());
}

TEST_F(CellDialogTest, SpaceGroupFieldTypesIntoTheModelAndShowsWhatItLoads) {
    auto& field = Child<QLineEdit>(dialog, "spaceGroupField");
    EXPECT_EQ(field.text(), QStringLiteral("P 1"));
    // setText emits textChanged but not textEdited, so the model has to follow changes that were
    // not typed as well.
    field.setText(QStringLiteral("Fm-3m"));
    EXPECT_EQ(cellDialog.spaceGroupField.Text(), "Fm-3m");
    cellDialog.spaceGroupField.SetText("I m -3 m");
    EXPECT_EQ(field.text(), QStringLiteral("I m -3 m"));
    EXPECT_TRUE(Child<QCheckBox>(dialog, "showAbsent").isChecked());
    EXPECT_EQ(Child<QPushButton>(dialog, "loadStructureButton").text(), QStringLiteral("Load Structure…"));
}

TEST_F(CellDialogTest, DerivedFieldsArePaleYellow) {
    for (const char* name : {"volumeField", "aStarField", "bStarField", "cStarField", "alphaStarField",
                             "betaStarField", "gammaStarField", "reciprocalVolumeField"})
        EXPECT_EQ(Child(dialog, name).palette().color(QPalette::Disabled, QPalette::Base),
                  QColor(255, 255, 128))
            << name;
    // A field open to typing is the counter-check that the yellow is not given to the whole
    // dialog.
    EXPECT_NE(Child(dialog, "aField").palette().color(QPalette::Base), QColor(255, 255, 128));
}

// With edges of 5 and right angles the volume is 5 × 5 × 5 = 125 and a* is 1 / 5 = 0.2. The
// reciprocal volume is 1 / 125 = 0.008, which the field shows a thousandfold as 8.000.
TEST_F(CellDialogTest, ShowingItShowsTheReciprocalCellOfTheDirectOne) {
    cellDialog.Show();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Child<QLineEdit>(dialog, "aField").text(), QStringLiteral("5.000"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "volumeField").text(), QStringLiteral("125.0"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "aStarField").text(), QStringLiteral("0.2000"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "reciprocalVolumeField").text(), QStringLiteral("8.000"));
    EXPECT_EQ(Child<QLabel>(dialog, "pointCountLabel").text(), QStringLiteral("# R.L. Points = 0"));
}

TEST_F(CellDialogTest, LeavingAFieldWithAValueOutOfRangeWarns) {
    cellDialog.Show();
    TypeAndLeave(Child<QLineEdit>(dialog, "alphaField"), QStringLiteral("54"));
    // Stops the test here if no message came, as the next lines index the first one.
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].caption, "Invalid Input!");
    EXPECT_EQ(fakes.messages.shown[0].text, "Enter a value from 55 to 140 degrees.");
    // The refused angle must not enter the calculation: with the other two angles at 90, an alpha
    // of 54 would give an alpha* of 126.
    EXPECT_EQ(Child<QLineEdit>(dialog, "alphaStarField").text(), QStringLiteral("90.00"));
}

TEST_F(CellDialogTest, LeavingAFieldWithAValueInRangeShowsTheNewReciprocalCell) {
    cellDialog.Show();
    TypeAndLeave(Child<QLineEdit>(dialog, "aField"), QStringLiteral("10"));
    // Only a has changed: 10 × 5 × 5 = 250, a* is 1 / 10, and the reciprocal volume is 1000 / 250
    // = 4.
    EXPECT_EQ(Child<QLineEdit>(dialog, "volumeField").text(), QStringLiteral("250.0"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "aStarField").text(), QStringLiteral("0.1000"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "reciprocalVolumeField").text(), QStringLiteral("4.000"));
}

TEST_F(CellDialogTest, ClosingItStoresTheValuesAndHidesIt) {
    cellDialog.Show();
    TypeAndLeave(Child<QLineEdit>(dialog, "bField"), QStringLiteral("6.5"));
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(cellDialog.window.Visible());
    // The text is stored as typed, "6.5", not padded to three decimals. Comparing optionals makes
    // a missing entry fail the check instead of being read.
    EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("eb_Value"), std::optional<std::string>("6.5"));
}

class SweepDialogTest : public testsupport::SimulatorFixture {
protected:
    ui::SweepDialog dialog{sweep, fakes.messages, nullptr};
};

TEST_F(SweepDialogTest, ShowsItsStartValues) {
    EXPECT_EQ(dialog.size(), QSize(296, 243));
    // Texts are compared, not numbers, so the count of decimals matters too: "60.0" and "-0.30",
    // but "10" and "600".
    const struct {
        const char* name;
        const char* text;
    } fields[] = {{"twoThetaField", "0.0"},  {"omegaField", "0.0"},      {"phiField", "0.0"},
                  {"detectorField", "60.0"}, {"intervalField", "10"},    {"frameCountField", "600"},
                  {"stepField", "-0.30"},    {"frameBudgetField", "100"}};
    for (const auto& field : fields)
        EXPECT_EQ(Child<QLineEdit>(dialog, field.name).text(), QString::fromLatin1(field.text)) << field.name;
    // The ampersand belongs to the button's text; Qt draws the G underlined and makes it the
    // shortcut.
    EXPECT_EQ(Child<QPushButton>(dialog, "goButton").text(), QStringLiteral("&GO!"));
}

TEST_F(SweepDialogTest, TheScanRadioButtonsAreExclusive) {
    auto& omega = Child<QRadioButton>(dialog, "omegaScan");
    auto& phi = Child<QRadioButton>(dialog, "phiScan");
    EXPECT_TRUE(omega.isChecked());
    phi.click();
    // The click has to reach the controller's model as well as untick the other button.
    EXPECT_TRUE(sweep.phiScan.Checked());
    EXPECT_FALSE(omega.isChecked());
    omega.click();
    EXPECT_TRUE(omega.isChecked());
    EXPECT_FALSE(phi.isChecked());
}

TEST_F(SweepDialogTest, FieldsTakeOnlyNumbers) {
    auto& step = Child<QLineEdit>(dialog, "stepField");
    step.selectAll();
    QTest::keyClicks(&step, QStringLiteral("-0,5x.25"));
    // The comma and the x are dropped one key at a time and the rest stays in order, so "-0,5x.25"
    // becomes "-05.25", leading zero included.
    EXPECT_EQ(sweep.stepField.Text(), "-05.25");
}

TEST_F(SweepDialogTest, ItsCloseBoxHidesIt) {
    sweep.window.Show();
    dialog.close();
    // Closing the dialog itself has to reach the controller's window too, so that both agree it is
    // hidden.
    EXPECT_FALSE(sweep.window.Visible());
    EXPECT_FALSE(dialog.isVisible());
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    // Qt drops the filter by itself when the counter is destroyed.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        // False lets the event go on to the widget, which still paints as usual.
        return false;
    }
};

TEST_F(SweepDialogTest, ADialogRaisedFromTheMenuPaintsAnew) {
    sweep.window.Show();
    // Delivers the paints of the first Show before the counter is attached, so that only those of
    // the second are counted.
    QApplication::processEvents();
    const PaintCounter counter(dialog);
    sweep.window.Show();
    QApplication::processEvents();
    // How many paints a raise brings is up to the platform, so one is enough.
    EXPECT_GT(counter.paints, 0);
}

class OptionsDialogTest : public testsupport::SimulatorFixture {
protected:
    ui::OptionsDialog dialog{options, sim.Colours(), fakes.services.Messages, nullptr};
};

TEST_F(OptionsDialogTest, ControlsActOnTheModel) {
    EXPECT_EQ(dialog.size(), QSize(166, 280));
    EXPECT_EQ(Child<QLineEdit>(dialog, "mosaicSpread").text(), QStringLiteral("0.30"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "exposureTime").text(), QStringLiteral("1.000"));
    EXPECT_TRUE(Child<QCheckBox>(dialog, "realisticBeam").isChecked());
    EXPECT_EQ(Child<QLineEdit>(dialog, "mouseSensitivity").text(), QStringLiteral("4"));
    auto& speed = Child<ui::Slider>(dialog, "animationSpeed");
    EXPECT_EQ(speed.toolTip(), QStringLiteral("Animation Speed"));
    // End takes the slider to the end of its range, where the spin timer's interval is down to 1,
    // the fast end of the animation speed.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&speed, &end);
    EXPECT_EQ(goniometer.spinTimer.Interval(), 1);
    Child<QCheckBox>(dialog, "onlyDetectedReflections").click();
    EXPECT_TRUE(sim.Model().Display().onlyDetected);
}

} // namespace
