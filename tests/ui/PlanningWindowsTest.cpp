/*
 * Exercises the completeness table, the drive to typed indices, the sweep suggestion and the
 * exports through their menus, dialogs and messages. Most tests take one path: the fixture
 * generates a lattice and opens the shutter, a move of the omega slider records reflections in the
 * data set, and the test then reads a table, a label or an exported file. Moving the slider gives
 * no intensities, so tests that need measured reflections add them by hand. The fake message
 * service keeps its messages through a test, which is why the expected counts run on from one
 * export to the next.
 */
#include "reflections/RecordedReflections.h"
#include "support/SimulatorFixture.h"
#include "ui/CompletenessWindow.h"
#include "ui/DriveDialog.h"
#include "ui/MainMenu.h"
#include "ui/MainWindow.h"
#include "ui/SweepDialog.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Throws when nothing has that object name, so a renamed control fails the test with its name
// instead of a null dereference.
template <class Widget = QWidget> Widget& Child(QWidget& parent, const char* name) {
    auto* child = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (!child) throw std::runtime_error(std::string("no control ") + name);
    return *child;
}

// Selects the old text first, so that the typed keys replace it instead of being added to it.
void Type(QWidget& parent, const char* field, const QString& text) {
    auto& edit = Child<QLineEdit>(parent, field);
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

class PlanningWindows : public testsupport::SimulatorFixture {
protected:
    PlanningWindows() {
        GenerateLattice(7.1, 8.2, 9.3, 80, 95, 105, 1.5);
        shutter.SetShutterOpen(true);
    }
    // Works without a main window, so the exports can be called with a path and no file dialog
    // comes up.
    ui::MainMenu menu{sim};
};

TEST_F(PlanningWindows, TheMenusOfferTheNewEntriesFileFirst) {
    // Laid out but never shown: its views are OpenGL widgets.
    ui::MainWindow window{sim};
    QMenuBar& bar = *window.menuBar();
    QStringList titles;
    for (const QAction* action : bar.actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Tools", "&Help"}));
    EXPECT_EQ(Child<QAction>(bar, "exportReflectionsAction").text(),
              QStringLiteral("&Export Recorded Reflections…"));
    // The ampersand is part of the text compared: it makes the letter after it, here v, the
    // entry's keyboard mnemonic.
    EXPECT_EQ(Child<QAction>(bar, "driveToHklAction").text(), QStringLiteral("Dri&ve to hkl…"));
    // The entry acts on the simulator's own window model, so its effect can be read there although
    // the main window is not shown.
    Child<QAction>(bar, "completenessAction").trigger();
    EXPECT_TRUE(sim.Completeness().window.Visible());
}

// Tools → "New Data Set", with a tip that says what it does: the export is down to its header after it.
TEST_F(PlanningWindows, NewDataSetForgetsWhatWasRecorded) {
    ui::MainWindow window{sim};
    auto& action = Child<QAction>(*window.menuBar(), "newDataSetAction");
    EXPECT_EQ(action.text(), QStringLiteral("&New Data Set"));
    // Relies on the action having its menu as parent object, which is how the test learns where
    // the entry sits.
    EXPECT_EQ(qobject_cast<QMenu*>(action.parent())->title(), QStringLiteral("&Tools"));
    EXPECT_TRUE(action.toolTip().startsWith("Forgets the reflections recorded so far"))
        << action.toolTip().toStdString();
    goniometer.Slider(Circle::Omega).SetPosition(25);
    // Something must be recorded first, or the zero counts after the reset would prove nothing.
    ASSERT_GT(sim.DataSet().Count(), 0u);

    action.trigger();
    EXPECT_EQ(sim.DataSet().Count(), 0u);
    EXPECT_EQ(sim.Completeness().Tally().UniqueRecorded(), 0);
    EXPECT_EQ(reflections::RecordedReflectionsCsv(lattice, sim.DataSet(), false), "h,k,l,d,two_theta\n");
}

TEST_F(PlanningWindows, TheDriveDialogDrivesToTheTypedIndicesAndSaysWhereItWent) {
    ui::DriveDialog dialog(sim.Drive(), fakes.messages, nullptr);
    Type(dialog, "hField", "1");
    Type(dialog, "kField", "2");
    Type(dialog, "lField", "3");
    Child<QPushButton>(dialog, "driveButton").click();
    // The outcome is already written when the click returns, while the drive itself still has to
    // run. The loop below ticks its timer by hand until it ends, so the test does not wait in real
    // time and the next request starts from rest.
    EXPECT_TRUE(sim.Drive().Driving());
    EXPECT_TRUE(Child<QLabel>(dialog, "driveOutcome").text().startsWith("Drove to (1 2 3), d = "));
    while (sim.Drive().Driving())
        sim.Drive().driveTimer.Tick();

    // Only h is typed anew; k and l keep 2 and 3. With an a axis of 7.1 the spacing for h = 30 can
    // be at most 7.1 / 30, about 0.24, and the request is refused without starting a drive.
    Type(dialog, "hField", "30");
    Child<QPushButton>(dialog, "driveButton").click();
    EXPECT_FALSE(sim.Drive().Driving());
    EXPECT_EQ(Child<QLabel>(dialog, "driveOutcome").text(),
              QStringLiteral("(30 2 3) is beyond the resolution limit"));
}

TEST_F(PlanningWindows, TheCompletenessWindowFollowsPassesAndTheReset) {
    ui::CompletenessWindow window(sim.Completeness(), nullptr);
    sim.Completeness().window.Show();
    const auto& tally = sim.Completeness().Tally();
    auto& table = Child<QTableWidget>(window, "completenessTable");
    // Rows 0 to 9 are the resolution shells and row 10 the overall figures, with the possible
    // count in column 2 and the recorded count in column 3. The cells are read anew on each call,
    // because the table changes between the checks.
    const auto overallRow = [&] { return QStringList{table.item(10, 2)->text(), table.item(10, 3)->text()}; };
    ASSERT_EQ(table.rowCount(), 11);
    EXPECT_EQ(table.item(10, 0)->text(), QStringLiteral("Overall"));
    goniometer.Slider(Circle::Omega).SetPosition(60);
    ASSERT_GT(tally.UniqueRecorded(), 0);
    EXPECT_EQ(overallRow(), (QStringList{QString::number(tally.UniquePossible()),
                                         QString::number(tally.UniqueRecorded())}));
    // Each shell is compared too, so a table that refreshed only its overall row would not pass.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(table.item(row, 3)->text().toInt(), tally.Shells()[static_cast<std::size_t>(row)].recorded);
    EXPECT_TRUE(
        Child<QLabel>(window, "overallCompleteness").text().contains("merged under the Laue group of P 1"));

    // The reset takes the recorded count to 0, while the possible count stays what the tally says.
    options.resetColoursButton.Click();
    EXPECT_EQ(overallRow(), (QStringList{QString::number(tally.UniquePossible()), "0"}));
    sim.Completeness().window.Hide();
}

TEST_F(PlanningWindows, ExportWritesTheRecordedReflectionsOrWarns) {
    goniometer.Slider(Circle::Omega).SetPosition(25);
    const std::string path = QDir(dir.path()).filePath("recorded.csv").toStdString();
    menu.ExportRecordedReflectionsTo(path);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The file has to match the CSV function's text exactly; the newline count below then makes
    // sure there is more in it than the header.
    EXPECT_EQ(written.toStdString(), reflections::RecordedReflectionsCsv(lattice, sim.DataSet(), false));
    EXPECT_GT(written.count('\n'), 1);
    EXPECT_TRUE(fakes.messages.shown.empty());

    // The folder does not exist, so the file cannot be opened, and the warning has to carry the
    // system's reason. It is the first message, since the successful export gave none.
    menu.ExportRecordedReflectionsTo(QDir(dir.path()).filePath("no/such/folder/r.csv").toStdString());
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].kind, toolkit::MessageKind::Warning);
    EXPECT_NE(fakes.messages.shown[0].text.find("No such file or directory"), std::string::npos);
}

// File → "Export Reflection Data…": the SHELX pair or MTZ by the name's ending, written
// all or none, what the files keep in a remark said in a message, and a warning instead
// of files while nothing is measured.
TEST_F(PlanningWindows, ExportWritesTheReflectionDataOrWarns) {
    // The temporary window lives until the end of this full expression, so the text is copied out
    // while the action still exists. A reference to the action kept beyond it would dangle.
    EXPECT_EQ(Child<QAction>(*ui::MainWindow(sim).menuBar(), "exportReflectionDataAction").text(),
              QStringLiteral("Export Reflection Da&ta…"));
    goniometer.Slider(Circle::Omega).SetPosition(25);
    // More than two are needed: two get an intensity below, and at least one must be left over for
    // the remark about unmeasured reflections.
    ASSERT_GT(sim.DataSet().Count(), 2u);
    const QDir folder(dir.path());
    const auto exists = [&folder](const char* name) { return QFile::exists(folder.filePath(name)); };

    // Reflections are recorded but none is measured yet, so neither file of the pair may appear.
    menu.ExportReflectionDataTo(folder.filePath("none.hkl").toStdString());
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text,
              "No reflection data was written: the data set holds no reflection with a measured intensity.");
    EXPECT_FALSE(exists("none.hkl"));
    EXPECT_FALSE(exists("none.ins"));

    // Two measured reflections, as the detector images would give them.
    const std::vector<std::size_t>& points = sim.DataSet().Points();
    ASSERT_TRUE(sim.Measurements().Add(points[0], {900, 30}));
    ASSERT_TRUE(sim.Measurements().Add(points[1], {400, 20}));
    menu.ExportReflectionDataTo(folder.filePath("data.hkl").toStdString());
    menu.ExportReflectionDataTo(folder.filePath("data.mtz").toStdString());
    // Each export says that the rest of the recorded reflections went unmeasured.
    const std::size_t recorded = sim.DataSet().Count();
    ASSERT_EQ(fakes.messages.shown.size(), 3u);
    for (const char* name : {"data.hkl", "data.mtz"}) {
        // Message 0 is the refusal from above, so the .hkl export's message is at index 1 and the
        // .mtz export's at index 2.
        const auto& said = fakes.messages.shown[std::string(name) == "data.hkl" ? 1 : 2];
        EXPECT_EQ(said.kind, toolkit::MessageKind::Information);
        // With 40 recorded reflections, for example, the second line would begin "38 of 40".
        EXPECT_EQ(said.text, "2 measured reflections were written to " + folder.filePath(name).toStdString() +
                                 ".\n" + std::to_string(recorded - 2) + " of " + std::to_string(recorded) +
                                 " recorded reflections unmeasured: not crossed in a sweep's frames.");
    }
    QFile hkl(folder.filePath("data.hkl"));
    ASSERT_TRUE(hkl.open(QIODevice::ReadOnly));
    EXPECT_EQ(hkl.readAll().count('\n'), 3); // two reflections and the end line
    QFile ins(folder.filePath("data.ins"));
    ASSERT_TRUE(ins.open(QIODevice::ReadOnly));
    // The recorded reflections left unmeasured are counted after the title.
    const std::string opening = "TITL no structure, size factors stand in for |F|\nREM " +
                                std::to_string(recorded - 2) + " of " + std::to_string(recorded) +
                                " recorded reflections unmeasured: not crossed in a sweep's frames\nCELL ";
    EXPECT_TRUE(ins.readAll().startsWith(QByteArray::fromStdString(opening)));
    QFile mtz(folder.filePath("data.mtz"));
    ASSERT_TRUE(mtz.open(QIODevice::ReadOnly));
    // An MTZ file opens with these four characters; the rest of its content is not checked here.
    EXPECT_TRUE(mtz.read(4) == "MTZ ");

    // The .ins cannot be written where a folder stands: neither file is.
    ASSERT_TRUE(folder.mkdir("blocked.ins"));
    menu.ExportReflectionDataTo(folder.filePath("blocked.hkl").toStdString());
    ASSERT_EQ(fakes.messages.shown.size(), 4u);
    EXPECT_EQ(fakes.messages.shown[3].kind, toolkit::MessageKind::Warning);
    EXPECT_NE(fakes.messages.shown[3].text.find("blocked.ins"), std::string::npos)
        << fakes.messages.shown[3].text;
    // Nothing stood in the way of the .hkl itself, so its absence shows that the pair is written
    // together or not at all.
    EXPECT_FALSE(exists("blocked.hkl"));
}

// Refused at once, before a file dialog asks where the files would go.
TEST_F(PlanningWindows, AHiddenCrystalsReflectionDataIsRefusedBeforeAFileIsAskedFor) {
    goniometer.Slider(Circle::Omega).SetPosition(25);
    // With an intensity present, the refusal can only come from the hidden crystal and not from a
    // lack of measurements.
    ASSERT_TRUE(sim.Measurements().Add(sim.DataSet().Points().at(0), {900, 30}));
    sim.SetCrystalHidden(true);
    // Should a file dialog open all the same, it is closed, and noted.
    QObject guard;
    bool dialogOpened = false;
    // A modal dialog runs its own event loop, in which this timer fires and closes it; otherwise
    // the test would hang there. If no dialog opens, the call is still pending at the end, and the
    // destruction of guard cancels it before it could write to a local that is gone.
    QTimer::singleShot(0, &guard, [&dialogOpened] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialogOpened = true;
            dialog->close();
        }
    });
    menu.ExportReflectionData();
    EXPECT_FALSE(dialogOpened);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(
        fakes.messages.shown[0].text.starts_with("No reflection data was written: the crystal is hidden"))
        << fakes.messages.shown[0].text;
}

TEST_F(PlanningWindows, SuggestFillsTheSweepFields) {
    ui::SweepDialog dialog(sweep, fakes.messages, nullptr);
    Type(dialog, "frameBudgetField", "12");
    Child<QPushButton>(dialog, "suggestButton").click();
    // The suggestion must arrive both in the sweep's model and in the dialog's text field.
    EXPECT_EQ(Child<QLineEdit>(dialog, "frameCountField").text().toInt(), sweep.frameCountField.Value());
    // The budget is an upper limit, not a target: any count from 1 to 12 will do.
    EXPECT_LE(sweep.frameCountField.Value(), 12);
    EXPECT_GT(sweep.frameCountField.Value(), 0);
    EXPECT_TRUE(Child<QLabel>(dialog, "suggestionOutcome").text().contains("unique reflections"));
}

// While the crystal is hidden the recorded reflections are exported without their indices,
// and the reflection files, which are indexed through and through, are refused with a warning.
TEST_F(PlanningWindows, WhileTheCrystalIsHiddenTheExportsGiveNoIndices) {
    goniometer.Slider(Circle::Omega).SetPosition(25);
    const std::vector<std::size_t>& points = sim.DataSet().Points();
    ASSERT_GT(points.size(), 2u);
    ASSERT_TRUE(sim.Measurements().Add(points[0], {900, 30}));
    sim.SetCrystalHidden(true);
    // A folder of its own starts out empty, so the listing at the end shows everything the three
    // exports left behind.
    const QTemporaryDir exports;
    const QDir folder(exports.path());

    menu.ExportRecordedReflectionsTo(folder.filePath("recorded.csv").toStdString());
    QFile csv(folder.filePath("recorded.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray written = csv.readAll();
    EXPECT_TRUE(written.startsWith("d,two_theta\n")) << written.toStdString();
    // One line for each recorded reflection and one for the header: hiding the crystal drops the
    // index columns, not the rows.
    EXPECT_EQ(written.count('\n'), static_cast<qsizetype>(points.size()) + 1);

    for (const char* name : {"data.hkl", "data.mtz"}) {
        menu.ExportReflectionDataTo(folder.filePath(name).toStdString());
        ASSERT_FALSE(fakes.messages.shown.empty()) << name;
        EXPECT_TRUE(fakes.messages.shown.back().text.starts_with(
            "No reflection data was written: the crystal is hidden"))
            << fakes.messages.shown.back().text;
    }
    // One warning for each refused file; the CSV export before them went through without a
    // message.
    EXPECT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList{"recorded.csv"});
}

} // namespace
