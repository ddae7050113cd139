/*
 * Drives the unit cell dialog through its field models and checks the texts it shows, the messages
 * caught by a fake and the entries in the settings store. The usual path is to show the dialog,
 * type into a field and leave it, then compare the reciprocal group and the two volumes with
 * literal texts or with a snapshot taken before. Closing the dialog, or ending the program while
 * it is open, stores the fields, and the next showing reads them back. The form, the settings and
 * the state belong to the fixture and last for one test, so the order of showing, typing and
 * closing within a test matters.
 */
#include "tests/core/ExperimentFixture.h"

#include "platform/NumericEditModel.h"

#include <QFile>

#include <memory>

namespace {

using lattice::TUnitCellForm;
using platform::NumericEditModel;

// The tests compare the whole text. Both limits belong to the range: 4.000 and 60.000 are
// accepted, 3.99 and 60.001 are not.
const char* const LengthRange = "Enter a value from 4 to 60 Angstroms.";
const char* const AngleRange = "Enter a value from 55 to 140 degrees.";
// Given when each angle is within its own range but the three together enclose no volume.
const char* const NoCell = "These angles do not form a unit cell.";

class UnitCellFormTest : public testsupport::ExperimentFixture {
protected:
    // The texts of the reciprocal group and the two volumes.
    std::vector<std::string> DerivedTexts() const {
        // The expected lists in the tests follow this order: direct volume, three reciprocal
        // lengths, three reciprocal angles, reciprocal volume.
        return {cellForm.evol.Text(),    cellForm.eastar.Text(),  cellForm.ebstar.Text(),
                cellForm.ecstar.Text(),  cellForm.ealstar.Text(), cellForm.ebestar.Text(),
                cellForm.egastar.Text(), cellForm.evolstar.Text()};
    }
    // The six direct fields and the resolution limit as shown.
    std::vector<std::string> StoredTexts(const TUnitCellForm& form) const {
        return {form.ea.Text(),  form.eb.Text(),  form.ec.Text(),        form.eal.Text(),
                form.ebe.Text(), form.ega.Text(), form.e_ResLimit.Text()};
    }
    // Setting the text changes only what the field shows; the range check and the recalculation
    // come with Leave. Tests that need a field changed but not yet checked call SetText directly.
    void Type(NumericEditModel& field, const std::string& text) {
        field.SetText(text);
        field.Leave();
    }
    // A failed open ends only this helper, with the test marked as failed. The file is closed when
    // the function returns, so the content is complete before Show reads it.
    void WriteSettingsFile(const QByteArray& content) {
        QFile file(QString::fromStdString(SettingsPath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    bool SettingsFileExists() const { return QFile::exists(QString::fromStdString(SettingsPath())); }
    // A second program start: a new dialog on the same settings file.
    std::unique_ptr<TUnitCellForm> Restart() {
        // The new form shares state and settings with the fixture's form, which stays alive beside
        // it. What it shows after a restart therefore has to come through the settings.
        return std::make_unique<TUnitCellForm>(state, in, controls.ShutterSwitch, fakes.services, settings);
    }
};

TEST_F(UnitCellFormTest, FirstShowingAfterAFreshInstallShowsTheDefaultCell) {
    cellForm.Show();

    EXPECT_TRUE(cellForm.Window.Visible());
    EXPECT_EQ(StoredTexts(cellForm),
              (std::vector<std::string>{"5.000", "5.000", "5.000", "90.00", "90.00", "90.00", "1.20"}));
    // For a cube of 5: 5 * 5 * 5 = 125.0 and 1 / 5 = 0.2000. The reciprocal volume 1 / 125 = 0.008
    // is shown in thousandths, as 8.000.
    EXPECT_EQ(DerivedTexts(), (std::vector<std::string>{"125.0", "0.2000", "0.2000", "0.2000", "90.00",
                                                        "90.00", "90.00", "8.000"}));
    EXPECT_EQ(cellForm.NumRLLabel.Text(), "# R.L. Points = 0");
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(UnitCellFormTest, LeavingAWithTenShowsTheReciprocalCell) {
    cellForm.Show();

    Type(cellForm.ea, "10");

    // Only a changed: 10 * 5 * 5 = 250.0, 1 / 10 = 0.1000, and 1 / 250 = 0.004 shows as 4.000.
    // With right angles the other two reciprocal lengths do not depend on a.
    EXPECT_EQ(DerivedTexts(), (std::vector<std::string>{"250.0", "0.1000", "0.2000", "0.2000", "90.00",
                                                        "90.00", "90.00", "4.000"}));
    EXPECT_EQ(state.DirectCell.a, 10.0);
}

struct RangeCase {
    const char* name;
    // A pointer to member lets the static case table name a field before a form exists; each test
    // applies it to its own cellForm.
    NumericEditModel TUnitCellForm::*field;
    const char* text;
    const char* message; // null when the value is accepted
};

class DirectFieldRangeTest : public UnitCellFormTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DirectFieldRangeTest, ValuesOutsideTheRangeAreRefusedWithAMessageAndTheFocusBack) {
    const RangeCase c = GetParam();
    cellForm.Show();
    NumericEditModel& field = cellForm.*c.field;
    int focusRequests = 0;
    // Installed after Show, so that only focus requests caused by the typing below are counted.
    field.SetFocusListener([&] { ++focusRequests; });
    const std::vector<std::string> before = DerivedTexts();

    Type(field, c.text);

    // Holds for refused values too: the form does not put the old number back.
    EXPECT_EQ(field.Value(), std::stod(c.text)) << "the typed value stays in the field";
    if (c.message) {
        // Has to be an ASSERT, since the next lines index the first message.
        ASSERT_EQ(fakes.messages.shown.size(), 1u);
        EXPECT_EQ(fakes.messages.shown[0].kind, platform::MessageKind::Warning);
        EXPECT_EQ(fakes.messages.shown[0].caption, "Invalid Input!");
        EXPECT_EQ(fakes.messages.shown[0].text, c.message);
        EXPECT_EQ(focusRequests, 1);
        EXPECT_EQ(DerivedTexts(), before);
    } else {
        EXPECT_TRUE(fakes.messages.shown.empty());
        EXPECT_EQ(focusRequests, 0);
        // An accepted value must differ from the default, or nothing derived would change: a
        // length case with the text "5" would fail here.
        EXPECT_NE(DerivedTexts(), before);
    }
}

// Each of the six direct fields occurs, with values on a limit and just beyond it. The name of a
// case becomes part of the test name, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Bounds, DirectFieldRangeTest,
                         ::testing::Values(RangeCase{"ABelow", &TUnitCellForm::ea, "3.99", LengthRange},
                                           RangeCase{"AAtMinimum", &TUnitCellForm::ea, "4.000", nullptr},
                                           RangeCase{"BAtMaximum", &TUnitCellForm::eb, "60.000", nullptr},
                                           RangeCase{"CAbove", &TUnitCellForm::ec, "60.001", LengthRange},
                                           RangeCase{"AlphaBelow", &TUnitCellForm::eal, "54", AngleRange},
                                           RangeCase{"AlphaAtMinimum", &TUnitCellForm::eal, "55", nullptr},
                                           RangeCase{"BetaAtMaximum", &TUnitCellForm::ebe, "140", nullptr},
                                           RangeCase{"GammaAbove", &TUnitCellForm::ega, "140.01",
                                                     AngleRange}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CellCase {
    const char* name;
    const char* gamma;
};

class NoCellTest : public UnitCellFormTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(NoCellTest, AnglesThatFormNoCellAreRefusedWithAMessageAndTheFocusBack) {
    cellForm.Show();
    // Both steps pass without a message because gamma is still 90, and 60, 60, 90 is a possible
    // cell. The single message expected below thus belongs to gamma.
    Type(cellForm.eal, "60");
    Type(cellForm.ebe, "60");
    const std::vector<std::string> before = DerivedTexts();
    int focusRequests = 0;
    cellForm.ega.SetFocusListener([&] { ++focusRequests; });

    Type(cellForm.ega, GetParam().gamma);

    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].caption, "Invalid Input!");
    EXPECT_EQ(fakes.messages.shown[0].text, NoCell);
    EXPECT_EQ(focusRequests, 1);
    EXPECT_EQ(DerivedTexts(), before);
}

// Gamma must be less than alpha + beta = 120. At 120 the three axes lie in one plane and the
// volume is zero; at 130 no such axes exist. Both values are within 55 to 140, so the range check
// alone would let them through.
INSTANTIATE_TEST_SUITE_P(Cells, NoCellTest,
                         ::testing::Values(CellCase{"Flat", "120"}, CellCase{"Impossible", "130"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitCellFormTest, LeavingAFieldWhileAnotherShowsNoNumberGivesTheConversionMessage) {
    cellForm.Show();
    // The field is not left, so this raises no message yet. Leaving ea with a valid 6 needs all
    // the fields as numbers, and eb then fails to convert.
    cellForm.eb.SetText("x");

    Type(cellForm.ea, "6");

    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(fakes.messages.shown[0].text, "'x' is not a valid floating point value");
}

TEST_F(UnitCellFormTest, ResolutionLimitIsNotRangeChecked) {
    cellForm.Show();
    // Both values lie outside the 4 to 60 allowed for lengths, so a range check shared with those
    // fields would show up here.
    for (const char* text : {"0.5", "200"})
        Type(cellForm.e_ResLimit, text);

    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(UnitCellFormTest, ValuesComeBackAtTheNextProgramStart) {
    cellForm.Show();
    Type(cellForm.ea, "7.5");
    Type(cellForm.ega, "100");
    // Set without leaving the field: Close has to store what is shown, not just what was last
    // accepted.
    cellForm.e_ResLimit.SetText("0.8");
    // Taken before closing; the restarted form must reach the same texts from the restored cell.
    const std::vector<std::string> derived = DerivedTexts();
    cellForm.Close();
    EXPECT_FALSE(cellForm.Window.Visible());

    const auto restarted = Restart();
    EXPECT_EQ(restarted->ea.Text(), "5.000") << "nothing is read before the dialog is shown";
    restarted->Show();

    // Restored numbers get the decimals of their field: three for lengths, two for angles and the
    // resolution limit, so 0.8 returns as 0.80.
    EXPECT_EQ(StoredTexts(*restarted),
              (std::vector<std::string>{"7.500", "5.000", "5.000", "90.00", "90.00", "100.00", "0.80"}));
    EXPECT_EQ((std::vector<std::string>{restarted->evol.Text(), restarted->eastar.Text(),
                                        restarted->ebstar.Text(), restarted->ecstar.Text(),
                                        restarted->ealstar.Text(), restarted->ebestar.Text(),
                                        restarted->egastar.Text(), restarted->evolstar.Text()}),
              derived);
}

TEST_F(UnitCellFormTest, StoredValuesHaveTheShownDecimalsAndAPoint) {
    cellForm.Show();
    cellForm.ea.SetValue(12.34567);
    cellForm.ea.Leave();
    cellForm.Close();

    // The stored number is the rounded one on show, 12.346 for 12.34567. Trailing zeros are
    // dropped: 90.00 is stored as 90 and 1.20 as 1.2.
    EXPECT_EQ(settings.Read("TUnitCellForm", "ea_Value"), "12.346");
    EXPECT_EQ(settings.Read("TUnitCellForm", "eal_Value"), "90");
    EXPECT_EQ(settings.Read("TUnitCellForm", "e_ResLimit_Value"), "1.2");
}

// Neither closing nor the program's end may create the file when the dialog was never shown.
TEST_F(UnitCellFormTest, ARunThatNeverShowsTheDialogWritesNothing) {
    cellForm.Close();
    cellForm.ProgramEnds();

    EXPECT_FALSE(SettingsFileExists());
}

TEST_F(UnitCellFormTest, ProgramEndWritesOnlyWhenShownSinceTheLastClose) {
    cellForm.Show();
    Type(cellForm.ea, "8");
    cellForm.ProgramEnds();
    EXPECT_EQ(settings.Read("TUnitCellForm", "ea_Value"), "8");

    cellForm.Close();
    // The 9 is a marker put in behind the form's back. If ProgramEnds stored the fields again
    // after Close, the 8 would return.
    settings.WriteSection("TUnitCellForm", {{"ea_Value", "9"}});
    cellForm.ProgramEnds();
    EXPECT_EQ(settings.Read("TUnitCellForm", "ea_Value"), "9");
}

TEST_F(UnitCellFormTest, AFieldShowingNoNumberKeepsItsStoredValue) {
    cellForm.Show();
    Type(cellForm.eb, "6");
    cellForm.Close();

    cellForm.Show();
    // An empty field is skipped on storing. The earlier 6 differs from the default 5, so writing
    // the default instead would be noticed.
    cellForm.eb.SetText("");
    cellForm.Close();

    EXPECT_EQ(settings.Read("TUnitCellForm", "eb_Value"), "6");
}

struct FileCase {
    const char* name;
    const char* content;
    const char* ea; // the field's text after showing
};

class SettingsFileReadingTest : public UnitCellFormTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SettingsFileReadingTest, OnlyEntriesThatReadAsNumbersChangeTheFields) {
    // The settings object already exists at this point, so the file must be in place before Show,
    // which is when the entries are fetched.
    WriteSettingsFile(GetParam().content);

    cellForm.Show();

    EXPECT_EQ(cellForm.ea.Text(), GetParam().ea);
    // None of the files has an entry for this field, so it keeps its default.
    EXPECT_EQ(cellForm.eb.Text(), "5.000");
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// Section and key match in any case, and blanks around the equals sign are dropped. A value counts
// only as a whole: "7,25" is not cut to 7, and "nan" is no number here. Wherever an entry is
// refused, the default 5.000 stays.
INSTANTIATE_TEST_SUITE_P(
    Contents, SettingsFileReadingTest,
    ::testing::Values(FileCase{"Valid", "[TUnitCellForm]\nea_Value=7.25\n", "7.250"},
                      FileCase{"AnyCase", "[tunitcellform]\r\nEA_VALUE = 7.25\r\n", "7.250"},
                      FileCase{"NoNumber", "[TUnitCellForm]\nea_Value=abc\n", "5.000"},
                      FileCase{"DecimalComma", "[TUnitCellForm]\nea_Value=7,25\n", "5.000"},
                      FileCase{"NotANumber", "[TUnitCellForm]\nea_Value=nan\n", "5.000"},
                      FileCase{"OtherSection", "[Other]\nea_Value=7.25\n", "5.000"},
                      FileCase{"Garbage", "\x01\x02\xff[[[=\n==\n\n", "5.000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitCellFormTest, RestoredCellThatCannotExistLeavesTheReciprocalGroup) {
    WriteSettingsFile("[TUnitCellForm]\neal_Value=60\nebe_Value=60\nega_Value=120\n");

    cellForm.Show();

    EXPECT_EQ(cellForm.ega.Text(), "120.00");
    // No calculation took place: the default lengths with right angles would give 125.0. Unlike
    // leaving a field with these angles, restoring them raises no message.
    EXPECT_EQ(cellForm.evol.Text(), "1000.0");
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(UnitCellFormTest, ShowingAVisibleDialogKeepsWhatWasTyped) {
    cellForm.Show();
    cellForm.ea.SetText("9");
    // A different stored value shows whether the second Show reads the settings again; it would
    // replace the 9 with 7.
    settings.WriteSection("TUnitCellForm", {{"ea_Value", "7"}});

    cellForm.Show();

    EXPECT_EQ(cellForm.ea.Text(), "9");
}

TEST_F(UnitCellFormTest, AlwaysVisibleShowsTheLatticeWhileTheShutterIsClosed) {
    cellForm.cb_RLVisible.SetChecked(true);
    EXPECT_TRUE(in.LatticeCube->Visible());

    cellForm.cb_RLVisible.SetChecked(false);
    EXPECT_FALSE(in.LatticeCube->Visible());

    // Opens the shutter, which shows the lattice by itself. Clearing the box must then not hide
    // it, as it did above with the shutter closed.
    controls.ShutterSwitch.Click();
    cellForm.cb_RLVisible.SetChecked(true);
    cellForm.cb_RLVisible.SetChecked(false);
    EXPECT_TRUE(in.LatticeCube->Visible());
}

} // namespace
