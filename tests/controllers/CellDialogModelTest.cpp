/*
 * Exercises the cell dialog from typing to storage: the range and cell checks made when a field is
 * left, the read-outs derived from the direct cell, and the settings that carry the values to the
 * next start. Values are read from the settings when a hidden dialog is shown and written when it
 * closes, or at program end if it is still open. Tests therefore write the settings file before
 * calling Show and look at it after Close or ProgramEnds. Messages are collected by a fake
 * service, so their number and text can be checked.
 */
#include "support/ExperimentFixture.h"

#include "toolkit/NumericEditModel.h"

#include <QFile>

#include <memory>

namespace {

using controllers::CellDialogModel;
using toolkit::NumericEditModel;

const char* const LengthRange = "Enter a value from 4 to 60 Angstroms.";
const char* const AngleRange = "Enter a value from 55 to 140 degrees.";
const char* const NoCell = "These angles do not form a unit cell.";

class CellDialogModelTest : public testsupport::ExperimentFixture {
protected:
    // The texts of the reciprocal group and the two volumes.
    std::vector<std::string> DerivedTexts() const {
        return {cellDialog.volumeField.Text(),    cellDialog.aStarField.Text(),
                cellDialog.bStarField.Text(),     cellDialog.cStarField.Text(),
                cellDialog.alphaStarField.Text(), cellDialog.betaStarField.Text(),
                cellDialog.gammaStarField.Text(), cellDialog.reciprocalVolumeField.Text()};
    }
    // The six direct fields and the resolution limit as shown.
    std::vector<std::string> StoredTexts(const controllers::CellDialogModel& form) const {
        // Takes the dialog as a parameter so that a restarted one can be read as well;
        // DerivedTexts is tied to the fixture's own dialog.
        return {form.aField.Text(),         form.bField.Text(),    form.cField.Text(),
                form.alphaField.Text(),     form.betaField.Text(), form.gammaField.Text(),
                form.resolutionField.Text()};
    }
    // Setting the text checks nothing by itself. Leaving the field is what triggers the checks and
    // the new read-outs, so tests that need an unchecked text call SetText alone.
    void Type(NumericEditModel& field, const std::string& text) {
        field.SetText(text);
        field.Leave();
    }
    // Opening for writing truncates the file, so each call replaces the earlier content. The QFile
    // closes when the helper returns, which puts the bytes on disk before a dialog reads them.
    void WriteSettingsFile(const QByteArray& content) {
        QFile file(QString::fromStdString(SettingsPath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    bool SettingsFileExists() const { return QFile::exists(QString::fromStdString(SettingsPath())); }
    // A second program start: a new dialog on the same settings file.
    std::unique_ptr<controllers::CellDialogModel> Restart() {
        // Model, lattice and settings are shared with the first dialog, so whatever the new one
        // shows beyond its defaults has come through the settings.
        return std::make_unique<controllers::CellDialogModel>(model, lattice, lab, latticeVisibility,
                                                              fakes.services, settings);
    }
};

TEST_F(CellDialogModelTest, FirstShowingAfterAFreshInstallShowsTheDefaultCell) {
    cellDialog.Show();

    EXPECT_TRUE(cellDialog.window.Visible());
    EXPECT_EQ(StoredTexts(cellDialog),
              (std::vector<std::string>{"5.000", "5.000", "5.000", "90.00", "90.00", "90.00", "1.20"}));
    // For the 5 Å cube the volume is 5·5·5 = 125 and each reciprocal edge 1/5 = 0.2. The
    // reciprocal volume is shown in thousandths: 1/125 = 0.008 reads as 8.000.
    EXPECT_EQ(DerivedTexts(), (std::vector<std::string>{"125.0", "0.2000", "0.2000", "0.2000", "90.00",
                                                        "90.00", "90.00", "8.000"}));
    // Showing the dialog does not generate a lattice; that takes the update button.
    EXPECT_EQ(cellDialog.pointCountLabel.Text(), "# R.L. Points = 0");
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(CellDialogModelTest, LeavingAWithTenShowsTheReciprocalCell) {
    cellDialog.Show();

    Type(cellDialog.aField, "10");

    // Doubling a doubles the volume to 10·5·5 = 250, halves a* to 0.1 and halves the reciprocal
    // volume to 1000/250 = 4.
    EXPECT_EQ(DerivedTexts(), (std::vector<std::string>{"250.0", "0.1000", "0.2000", "0.2000", "90.00",
                                                        "90.00", "90.00", "4.000"}));
    EXPECT_EQ(cellDialog.aField.Value(), 10.0);
}

struct RangeCase {
    const char* name;
    // A pointer to member, because the cases are built before any fixture exists; the test binds
    // it to its own dialog.
    NumericEditModel controllers::CellDialogModel::*field;
    const char* text;
    const char* message; // null when the value is accepted
};

class DirectFieldRangeTest : public CellDialogModelTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DirectFieldRangeTest, ValuesOutsideTheRangeAreRefusedWithAMessageAndTheFocusBack) {
    const RangeCase c = GetParam();
    cellDialog.Show();
    NumericEditModel& field = cellDialog.*c.field;
    int focusRequests = 0;
    field.FocusRequested().Connect([&] { ++focusRequests; });
    // A refused value has to leave these texts alone, even though the field itself keeps what was
    // typed.
    const std::vector<std::string> before = DerivedTexts();

    Type(field, c.text);

    EXPECT_EQ(field.Value(), std::stod(c.text)) << "the typed value stays in the field";
    if (c.message) {
        ASSERT_EQ(fakes.messages.shown.size(), 1u);
        EXPECT_EQ(fakes.messages.shown[0].kind, toolkit::MessageKind::Warning);
        EXPECT_EQ(fakes.messages.shown[0].caption, "Invalid Input!");
        EXPECT_EQ(fakes.messages.shown[0].text, c.message);
        EXPECT_EQ(focusRequests, 1);
        EXPECT_EQ(DerivedTexts(), before);
    } else {
        EXPECT_TRUE(fakes.messages.shown.empty());
        EXPECT_EQ(focusRequests, 0);
        // Works only for accepted values that differ from the defaults 5 and 90; a new case that
        // repeats a default would fail here.
        EXPECT_NE(DerivedTexts(), before);
    }
}

// Both bounds are inclusive. 60.001 and 140.01 exceed the maximum by one unit of the last decimal
// shown, so a check that rounded more coarsely would let them through.
INSTANTIATE_TEST_SUITE_P(
    Bounds, DirectFieldRangeTest,
    ::testing::Values(RangeCase{"ABelow", &CellDialogModel::aField, "3.99", LengthRange},
                      RangeCase{"AAtMinimum", &CellDialogModel::aField, "4.000", nullptr},
                      RangeCase{"BAtMaximum", &CellDialogModel::bField, "60.000", nullptr},
                      RangeCase{"CAbove", &CellDialogModel::cField, "60.001", LengthRange},
                      RangeCase{"AlphaBelow", &CellDialogModel::alphaField, "54", AngleRange},
                      RangeCase{"AlphaAtMinimum", &CellDialogModel::alphaField, "55", nullptr},
                      RangeCase{"BetaAtMaximum", &CellDialogModel::betaField, "140", nullptr},
                      RangeCase{"GammaAbove", &CellDialogModel::gammaField, "140.01", AngleRange}),
    [](const auto& info) { return std::string(info.param.name); });

struct CellCase {
    const char* name;
    const char* gamma;
};

class NoCellTest : public CellDialogModelTest, public ::testing::WithParamInterface<CellCase> {};

// 60, 60 and the default gamma of 90 still form a cell, so the first two entries pass and the
// snapshot belongs to that cell. Both gammas, 120 and 130, lie inside 55 to 140, so the refusal
// has to come from the check of the three angles together and not from the range check.
TEST_P(NoCellTest, AnglesThatFormNoCellAreRefusedWithAMessageAndTheFocusBack) {
    cellDialog.Show();
    Type(cellDialog.alphaField, "60");
    Type(cellDialog.betaField, "60");
    const std::vector<std::string> before = DerivedTexts();
    int focusRequests = 0;
    cellDialog.gammaField.FocusRequested().Connect([&] { ++focusRequests; });

    Type(cellDialog.gammaField, GetParam().gamma);

    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].caption, "Invalid Input!");
    EXPECT_EQ(fakes.messages.shown[0].text, NoCell);
    EXPECT_EQ(focusRequests, 1);
    EXPECT_EQ(DerivedTexts(), before);
}

INSTANTIATE_TEST_SUITE_P(Cells, NoCellTest,
                         ::testing::Values(CellCase{"Flat", "120"}, CellCase{"Impossible", "130"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving one field reads the others too. The 6 in a is valid, but the calculation stops at b, and
// the message quotes b's text.
TEST_F(CellDialogModelTest, LeavingAFieldWhileAnotherShowsNoNumberGivesTheConversionMessage) {
    cellDialog.Show();
    cellDialog.bField.SetText("x");

    Type(cellDialog.aField, "6");

    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].kind, toolkit::MessageKind::Error);
    EXPECT_EQ(fakes.messages.shown[0].text, "'x' is not a valid floating point value");
}

TEST_F(CellDialogModelTest, ResolutionLimitIsNotRangeChecked) {
    cellDialog.Show();
    // 0.5 lies below both the length and the angle range and 200 above both, so either check would
    // raise a message if it were applied here.
    for (const char* text : {"0.5", "200"})
        Type(cellDialog.resolutionField, text);

    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(CellDialogModelTest, ValuesComeBackAtTheNextProgramStart) {
    cellDialog.Show();
    Type(cellDialog.aField, "7.5");
    Type(cellDialog.gammaField, "100");
    // Not left on purpose: closing has to store the text the field shows at that moment, even
    // without a Leave.
    cellDialog.resolutionField.SetText("0.8");
    const std::vector<std::string> derived = DerivedTexts();
    cellDialog.Close();
    EXPECT_FALSE(cellDialog.window.Visible());

    const auto restarted = Restart();
    // The constructor leaves the settings alone, so the default stands until Show.
    EXPECT_EQ(restarted->aField.Text(), "5.000") << "nothing is read before the dialog is shown";
    restarted->Show();

    EXPECT_EQ(StoredTexts(*restarted),
              (std::vector<std::string>{"7.500", "5.000", "5.000", "90.00", "90.00", "100.00", "0.80"}));
    // The read-outs have to match the restored cell as well, not just the entry fields. They are
    // listed here because DerivedTexts reads the first dialog.
    EXPECT_EQ(
        (std::vector<std::string>{restarted->volumeField.Text(), restarted->aStarField.Text(),
                                  restarted->bStarField.Text(), restarted->cStarField.Text(),
                                  restarted->alphaStarField.Text(), restarted->betaStarField.Text(),
                                  restarted->gammaStarField.Text(), restarted->reciprocalVolumeField.Text()}),
        derived);
}

// 12.34567 is stored as 12.346, rounded to the three decimals of a length. Trailing zeros are
// dropped: a shown 90.00 is stored as 90 and 1.20 as 1.2.
TEST_F(CellDialogModelTest, StoredValuesHaveTheShownDecimalsAndAPoint) {
    cellDialog.Show();
    cellDialog.aField.SetValue(12.34567);
    cellDialog.aField.Leave();
    cellDialog.Close();

    EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("ea_Value"), "12.346");
    EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("eal_Value"), "90");
    EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("e_ResLimit_Value"), "1.2");
}

// Without a showing, neither call may save, so the file is not even created.
TEST_F(CellDialogModelTest, ARunThatNeverShowsTheDialogWritesNothing) {
    cellDialog.Close();
    cellDialog.ProgramEnds();

    EXPECT_FALSE(SettingsFileExists());
}

TEST_F(CellDialogModelTest, ProgramEndWritesOnlyWhenShownSinceTheLastClose) {
    cellDialog.Show();
    Type(cellDialog.aField, "8");
    cellDialog.ProgramEnds();
    EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("ea_Value"), "8");

    cellDialog.Close();
    // Puts a value in the file that the dialog doesn't hold. If ProgramEnds saved again after the
    // Close, it would bring back the 8.
    ASSERT_EQ(settings.WriteSection("TUnitCellForm", {{"ea_Value", "9"}}), std::nullopt);
    cellDialog.ProgramEnds();
    EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("ea_Value"), "9");
}

TEST_F(CellDialogModelTest, ASaveThatFailsIsNotSilent) {
    // An ordinary file stands where the settings path needs a directory, so the save has to fail.
    // Unlike a read-only folder, this also works for a user who may write anywhere.
    const QString blocker = QString::fromStdString(settings.FilePath()) + ".blocker";
    toolkit::SettingsStore below(blocker.toStdString() + "/ewaldlab.INI");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    controllers::CellDialogModel dialog(model, lattice, lab, latticeVisibility, fakes.services, below);

    dialog.Show();
    dialog.Close();

    // One message in all: showing the dialog without a readable file stays silent, and just the
    // failed save is reported.
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].caption, "EwaldLab");
    EXPECT_TRUE(
        fakes.messages.shown[0].text.starts_with("The unit cell could not be saved in " + below.FilePath()))
        << fakes.messages.shown[0].text;
}

TEST_F(CellDialogModelTest, AFieldShowingNoNumberKeepsItsStoredValue) {
    cellDialog.Show();
    Type(cellDialog.bField, "6");
    cellDialog.Close();

    cellDialog.Show();
    // Empty text is not a number, so closing has to skip this entry and neither blank it nor
    // replace it with a default.
    cellDialog.bField.SetText("");
    cellDialog.Close();

    EXPECT_EQ(settings.ReadSection("TUnitCellForm").Find("eb_Value"), "6");
}

struct FileCase {
    const char* name;
    const char* content;
    const char* ea; // the field's text after showing
};

class SettingsFileReadingTest : public CellDialogModelTest, public ::testing::WithParamInterface<FileCase> {};

// An unusable entry falls back to the default without a message. Field b has no entry in these
// files, so it shows that the other fields are left alone.
TEST_P(SettingsFileReadingTest, OnlyEntriesThatReadAsNumbersChangeTheFields) {
    WriteSettingsFile(GetParam().content);

    cellDialog.Show();

    EXPECT_EQ(cellDialog.aField.Text(), GetParam().ea);
    EXPECT_EQ(cellDialog.bField.Text(), "5.000");
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// Section and key names match in any case, and spaces around the equals sign and CRLF line ends
// are accepted. The range applies to the value as rounded for display: 60.0004 becomes 60.000 and
// is taken, while 3.9994 becomes 3.999 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Contents, SettingsFileReadingTest,
    ::testing::Values(FileCase{"Valid", "[TUnitCellForm]\nea_Value=7.25\n", "7.250"},
                      FileCase{"AnyCase", "[tunitcellform]\r\nEA_VALUE = 7.25\r\n", "7.250"},
                      FileCase{"NoNumber", "[TUnitCellForm]\nea_Value=abc\n", "5.000"},
                      FileCase{"DecimalComma", "[TUnitCellForm]\nea_Value=7,25\n", "5.000"},
                      FileCase{"NotANumber", "[TUnitCellForm]\nea_Value=nan\n", "5.000"},
                      FileCase{"OtherSection", "[Other]\nea_Value=7.25\n", "5.000"},
                      FileCase{"Huge", "[TUnitCellForm]\nea_Value=1e308\n", "5.000"},
                      FileCase{"BelowTheRange", "[TUnitCellForm]\nea_Value=3.9994\n", "5.000"},
                      FileCase{"ShownOnTheBound", "[TUnitCellForm]\nea_Value=60.0004\n", "60.000"},
                      FileCase{"Negative", "[TUnitCellForm]\nea_Value=-5\n", "5.000"},
                      FileCase{"Garbage", "\x01\x02\xff[[[=\n==\n\n", "5.000"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored value the field would refuse never reaches the read-outs, which stay numbers.
TEST_F(CellDialogModelTest, StoredValuesOutsideTheRangesLeaveTheReadoutsFinite) {
    // Extremes that would break the arithmetic if they got through: 1e308 times 5 times 5
    // overflows a double to infinity, and an angle of 0 or 180 gives a cell without volume.
    const char* const contents[] = {"ea_Value=1e308", "eal_Value=1e308\nebe_Value=-1e308",
                                    "ec_Value=1e-308\neb_Value=1e300", "ega_Value=180\neal_Value=0"};
    for (const char* content : contents) {
        WriteSettingsFile(QByteArray("[TUnitCellForm]\n") + content + "\n");
        cellDialog.Show();
        for (const toolkit::NumericEditModel* readout :
             {&cellDialog.volumeField, &cellDialog.aStarField, &cellDialog.bStarField, &cellDialog.cStarField,
              &cellDialog.alphaStarField, &cellDialog.betaStarField, &cellDialog.gammaStarField,
              &cellDialog.reciprocalVolumeField}) {
            double value = 0;
            EXPECT_TRUE(foundation::ParseNumber(readout->Text(), value))
                << content << ": " << readout->Text();
        }
        // Needed for the next pass, since a dialog that is still visible does not read the
        // settings again. What Close writes is replaced by the next file.
        cellDialog.Close();
    }
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// Each angle is in range by itself, so all three are restored, but 60 + 60 = 120 makes the cell
// flat. No message appears, and the volume reading 1000.0 instead of 5·5·5 = 125.0 shows that
// nothing was calculated from the restored lengths.
TEST_F(CellDialogModelTest, RestoredCellThatCannotExistLeavesTheReciprocalGroup) {
    WriteSettingsFile("[TUnitCellForm]\neal_Value=60\nebe_Value=60\nega_Value=120\n");

    cellDialog.Show();

    EXPECT_EQ(cellDialog.gammaField.Text(), "120.00");
    EXPECT_EQ(cellDialog.volumeField.Text(), "1000.0");
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// The 7 in the file would replace the typed text if the second Show read the settings. The result
// is "9" and not "9.000" because the field has not been left and reformatted.
TEST_F(CellDialogModelTest, ShowingAVisibleDialogKeepsWhatWasTyped) {
    cellDialog.Show();
    cellDialog.aField.SetText("9");
    ASSERT_EQ(settings.WriteSection("TUnitCellForm", {{"ea_Value", "7"}}), std::nullopt);

    cellDialog.Show();

    EXPECT_EQ(cellDialog.aField.Text(), "9");
}

TEST_F(CellDialogModelTest, AlwaysVisibleShowsTheLatticeWhileTheShutterIsClosed) {
    cellDialog.alwaysVisible.SetChecked(true);
    EXPECT_TRUE(in.latticeCube->Visible());

    cellDialog.alwaysVisible.SetChecked(false);
    EXPECT_FALSE(in.latticeCube->Visible());

    // With the shutter now open, unticking the box no longer hides the lattice, because either
    // condition is enough to show it.
    shutter.shutterSwitch.Click();
    cellDialog.alwaysVisible.SetChecked(true);
    cellDialog.alwaysVisible.SetChecked(false);
    EXPECT_TRUE(in.latticeCube->Visible());
}

} // namespace
