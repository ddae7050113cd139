/*
 * Builds the menu bar and carries out its commands on the simulator. Commands that need a file or
 * folder ask for it first and pass the path to a second method that does the work without asking.
 * Tool commands mostly just show a window through its model. Opening, saving and starting a new
 * data set share the lab's modified flag and the remembered experiment path, which decide whether
 * the user is asked to save and where the file goes. Build must run before the commands, since it
 * sets the widgets they use.
 */
#include "ui/MainMenu.h"

#include "ewaldlab/Product.h"
#include "experiment/ExperimentFile.h"
#include "foundation/OutputFile.h"
#include "lab/ExampleStructures.h"
#include "reflections/RecordedReflections.h"
#include "reflections/ReflectionExport.h"
#include "render/SceneView.h"
#include "simulator/Simulator.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>

namespace ui {
namespace {

const QString PngFilter = QStringLiteral("PNG image at the view's size (*.png)");
const QString DoublePngFilter = QStringLiteral("PNG image at twice the view's size (*.png)");

// A file name the user gave, with `suffix` (".png") added when it has none.
std::string WithSuffix(const QString& chosen, const QString& suffix) {
    // "scan" becomes "scan.png", while "scan.jpg" stays as typed. What follows the last dot counts
    // as a suffix, so "run.2" gets none added.
    return (QFileInfo(chosen).suffix().isEmpty() ? chosen + suffix : chosen).toStdString();
}

const QString ExperimentFilter = QStringLiteral("EwaldLab experiments (*.ewx);;All files (*)");

} // namespace

MainMenu::MainMenu(simulator::Simulator& sim) : sim_(sim) {}

// Keeps pointers to the view and its label for saving pictures, and uses the menu bar's window as
// the parent of dialogs, so the bar should already sit in its window. The handlers capture this
// object, which must therefore outlive the menus.
void MainMenu::Build(QMenuBar& bar, render::SceneView& mainView, QWidget& viewLabel) {
    mainView_ = &mainView;
    viewLabel_ = &viewLabel;
    dialogParent_ = bar.window();
    // Makes the menu the receiver of the connection, which ends with it, and returns the action so
    // that a shortcut or tooltip can be chained on.
    const auto add = [](QMenu* menu, const char* caption, const char* name, auto handler) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, menu, handler);
        return action;
    };
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    add(file, "&Open Experiment…", "openExperimentAction", [this] {
        OpenExperiment();
    })->setShortcut(QKeySequence::Open);
    add(file, "&Save Experiment…", "saveExperimentAction", [this] {
        SaveExperiment();
    })->setShortcut(QKeySequence::Save);
    file->addSeparator();
    add(file, "Save &Frame Image…", "saveFrameImageAction", [this] { SaveFrameImage(); });
    add(file, "Save &View Image…", "saveViewImageAction", [this] { SaveViewImage(); });
    add(file, "&Record Sweep…", "recordSweepAction", [this] { RecordSweep(); });
    add(file, "Record Sweep as &Detector Images…", "recordDetectorImagesAction",
        [this] { RecordDetectorImages(); });
    add(file, "&Export Recorded Reflections…", "exportReflectionsAction",
        [this] { ExportRecordedReflections(); });
    add(file, "Export Reflection Da&ta…", "exportReflectionDataAction", [this] { ExportReflectionData(); });
    file->addSeparator();
    add(file, "&Quit", "quitAction", [this] {
        // Closes the window instead of ending the application outright, so quitting passes through
        // the window's own close handling.
        dialogParent_->close();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* view = bar.addMenu(QStringLiteral("&View"));
    // Home does the same in the view itself, where the key belongs to it.
    add(view, "&Reset View", "resetViewAction", [this] { ResetView(); });
    QMenu* tools = bar.addMenu(QStringLiteral("&Tools"));
    add(tools, "&Options", "optionsAction", [this] { ShowOptions(); });
    add(tools, "&Define Crystal", "defineCrystalAction", [this] { ShowCellDialog(); });
    add(tools, "&Automate Sweep", "automateSweepAction", [this] { ShowSweepDialog(); });
    add(tools, "Dri&ve to hkl…", "driveToHklAction", [this] { ShowDriveDialog(); });
    add(tools, "&Completeness", "completenessAction", [this] { ShowCompletenessWindow(); });
    add(tools, "Detector &Image", "detectorImageAction", [this] { ShowDetectorImage(); })
        ->setToolTip(QStringLiteral("The physical detector's last frame in counts, with the frame's circles, "
                                    "distance and wavelength, and what lies under the mouse."));
    add(tools, "&Find Cell…", "findCellAction", [this] { ShowFindCell(); })
        ->setToolTip(QStringLiteral("Finds the unit cell from the recorded spots, as a processing program "
                                    "indexes them, and lists the Bravais lattices that fit."));
    add(tools, "Check &My Answer…", "checkAnswerAction", [this] { ShowAnswerCheck(); })
        ->setToolTip(QStringLiteral("Checks a unit cell, with or without its Bravais lattice, against the "
                                    "crystal's; a hint follows three wrong answers."));
    add(tools, "&New Data Set", "newDataSetAction", [this] { NewDataSet(); })
        ->setToolTip(QStringLiteral("Forgets the reflections recorded so far: completeness and the exported "
                                    "reflections count only what is recorded from now on. The colors stay."));
    // A QMenu does not show its actions' tooltips unless told to.
    tools->setToolTipsVisible(true);
    QMenu* examples = tools->addMenu(QStringLiteral("&Examples"));
    examples->setObjectName(QStringLiteral("examplesMenu"));
    for (const lab::ExampleStructure& example : lab::ExampleStructures()) {
        QAction* action = examples->addAction(QString::fromUtf8(example.caption));
        // The handler holds a reference to the entry, not a copy, so the list of examples must
        // last as long as the menu.
        QObject::connect(action, &QAction::triggered, examples, [this, &example] { LoadExample(example); });
    }
    QMenu* help = bar.addMenu(QStringLiteral("&Help"));
    add(help, "&About", "aboutAction", [this] { ShowAbout(); });
}

void MainMenu::SaveFrameImage() {
    const QString chosen = QFileDialog::getSaveFileName(dialogParent_, QStringLiteral("Save Frame Image"),
                                                        QString(), QStringLiteral("PNG image (*.png)"));
    if (!chosen.isEmpty()) sim_.Pictures().SaveFrameImage(WithSuffix(chosen, QStringLiteral(".png")));
}

void MainMenu::SaveViewImage() {
    // Goes in as the preselected filter and comes back as the one the user chose, which alone
    // decides the scale.
    QString filter = PngFilter;
    const QString chosen =
        QFileDialog::getSaveFileName(dialogParent_, QStringLiteral("Save View Image"), QString(),
                                     PngFilter + QStringLiteral(";;") + DoublePngFilter, &filter);
    if (!chosen.isEmpty())
        SaveViewImageTo(WithSuffix(chosen, QStringLiteral(".png")), filter == DoublePngFilter ? 2 : 1);
}

// Renders the view at the given multiple of its size and adds the pinned label, which is a
// separate widget and not part of the view's own picture. The result tells whether the file was
// saved.
bool MainMenu::SaveViewImageTo(const std::string& path, int scale) {
    QImage picture = mainView_->Picture(scale);
    if (!picture.isNull() && sim_.Picker().viewReadout.Pinned() && viewLabel_->isVisible()) {
        QPainter painter(&picture);
        // Taken from the real picture width: a view 800 wide and a picture of 1600 give 2, so the
        // label grows with the scene and keeps its place on it.
        const double ratio = static_cast<double>(picture.width()) / mainView_->width();
        painter.scale(ratio, ratio);
        // The label's position is relative to its parent and is converted to the view's
        // coordinates. mapFrom needs that parent to be the view itself or one of its ancestors.
        viewLabel_->render(&painter, mainView_->mapFrom(viewLabel_->parentWidget(), viewLabel_->pos()));
    }
    return sim_.Pictures().SaveImage(picture, path);
}

void MainMenu::RecordSweep() {
    const QString folder =
        QFileDialog::getExistingDirectory(dialogParent_, QStringLiteral("Record Sweep into Folder"));
    if (!folder.isEmpty()) RecordSweepInto(folder.toStdString());
}

// Asks for the recording first and then opens the sweep dialog, where the sweep is to be started.
// Choosing a folder does not start it.
void MainMenu::RecordSweepInto(const std::string& folder) {
    sim_.Pictures().RecordNextSweep(folder);
    ShowSweepDialog();
}

void MainMenu::RecordDetectorImages() {
    const QString folder = QFileDialog::getExistingDirectory(
        dialogParent_, QStringLiteral("Record Detector Images into Folder"));
    if (!folder.isEmpty()) RecordDetectorImagesInto(folder.toStdString());
}

// The same two steps as for RecordSweepInto, but the request goes to the detector images instead
// of the pictures.
void MainMenu::RecordDetectorImagesInto(const std::string& folder) {
    sim_.DetectorImages().RecordNextSweep(folder);
    ShowSweepDialog();
}

void MainMenu::ShowDetectorImage() {
    sim_.DetectorImages().window.Show();
}

void MainMenu::ResetView() {
    sim_.Navigation().ResetView();
}

void MainMenu::ShowOptions() {
    sim_.Options().window.Show();
}

void MainMenu::ShowCellDialog() {
    sim_.CellDialog().Show();
}

void MainMenu::LoadExample(const lab::ExampleStructure& example) {
    // Shown first, so the values it restores do not overwrite the structure's.
    sim_.CellDialog().Show();
    sim_.CellDialog().LoadStructureAndGenerate(lab::ExamplePath(example));
}

void MainMenu::ShowSweepDialog() {
    sim_.Sweep().window.Show();
}

void MainMenu::ShowDriveDialog() {
    sim_.Drive().window.Show();
}

void MainMenu::ShowFindCell() {
    sim_.CellFinding().window.Show();
}

void MainMenu::ShowAnswerCheck() {
    sim_.AnswerChecking().window.Show();
}

void MainMenu::ShowCompletenessWindow() {
    sim_.Completeness().window.Show();
}

void MainMenu::NewDataSet() {
    // Cancelling the question, or a save that did not succeed, leaves the data set as it is.
    if (SettleUnsavedChanges()) sim_.Lab().NewDataSet();
}

void MainMenu::ExportRecordedReflections() {
    const QString path =
        QFileDialog::getSaveFileName(nullptr, QStringLiteral("Export Recorded Reflections"),
                                     QStringLiteral("reflections.csv"), QStringLiteral("CSV files (*.csv)"));
    if (!path.isEmpty()) ExportRecordedReflectionsTo(path.toStdString());
}

void MainMenu::ExportRecordedReflectionsTo(const std::string& path) {
    // The whole text is made in memory before the file is touched, and whether the crystal is
    // hidden is passed along to the formatting.
    const std::string csv =
        reflections::RecordedReflectionsCsv(sim_.Lattice(), sim_.DataSet(), sim_.Model().Definition().hidden);
    // A returned value is the reason for a failure; an empty one means the file was written.
    if (const auto error = foundation::WriteWholeFile(path, csv))
        sim_.Services().Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle,
                                      "The reflections could not be written to " + path + ": " + *error);
}

void MainMenu::OpenExperiment() {
    // The sweep is checked first, so the user is not asked about saving for an opening that would
    // be refused anyway.
    if (RefuseOpeningDuringSweep() || !SettleUnsavedChanges()) return;
    const QString path = QFileDialog::getOpenFileName(dialogParent_, QStringLiteral("Open Experiment"),
                                                      QString(), ExperimentFilter);
    if (!path.isEmpty()) OpenExperimentFrom(path.toStdString());
}

void MainMenu::OpenExperimentFrom(const std::string& path) {
    // Asked again because the file dialog runs its own event loop, and the lab's state may have
    // changed since the first check.
    if (RefuseOpeningDuringSweep()) return;
    // Gathers two kinds of failure for one message: a file that cannot be read or understood
    // throws, while an experiment the simulator turns down comes back as text.
    std::optional<std::string> refusal;
    try {
        refusal = sim_.OpenExperiment(experiment::ReadExperimentFile(path));
    } catch (const experiment::ExperimentFileError& e) {
        refusal = e.what();
    }
    if (refusal) {
        sim_.Services().Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle,
                                      "The experiment in " + path + " cannot be opened: " + *refusal + ".");
        return;
    }
    // Set only after a successful opening, so a failed one leaves the former file as the target of
    // the next save.
    experimentPath_ = path;
    if (onDocumentChanged_) onDocumentChanged_();
}

void MainMenu::SaveExperiment() {
    const QString chosen = QFileDialog::getSaveFileName(dialogParent_, QStringLiteral("Save Experiment"),
                                                        QStringLiteral("experiment.ewx"), ExperimentFilter);
    if (!chosen.isEmpty()) SaveExperimentTo(WithSuffix(chosen, QStringLiteral(".ewx")));
}

// Writes the present experiment to the path and returns true only when the file was written.
// SettleUnsavedChanges relies on this to decide whether the changes may be given up.
bool MainMenu::SaveExperimentTo(const std::string& path) {
    const std::string text = experiment::FormatExperiment(sim_.CaptureExperiment());
    if (const auto error = foundation::WriteWholeFile(path, text)) {
        sim_.Services().Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle,
                                      "The experiment could not be saved in " + path + ": " + *error);
        return false;
    }
    // Follows the write, as a failed save must leave the experiment marked as modified and the
    // remembered path unchanged.
    sim_.Lab().MarkUnmodified();
    experimentPath_ = path;
    if (onDocumentChanged_) onDocumentChanged_();
    return true;
}

// Returns true when opening is refused, and has then already told the user why, so callers just
// return.
bool MainMenu::RefuseOpeningDuringSweep() {
    if (!sim_.Lab().Sweeping()) return false;
    // Opening would end the sweep, and its recording, half-way.
    sim_.Services().Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle,
                                  "A sweep is running: open an experiment when it has ended.");
    return true;
}

// Returns true when the caller may go on and replace the present state: nothing was changed, the
// changes were saved, or the user gave them up. False means that the caller must stop.
bool MainMenu::SettleUnsavedChanges() {
    if (!sim_.Lab().Modified()) return true;
    switch (
        sim_.Services().Questions.AskToSave(toolkit::ApplicationTitle, "Save changes to the experiment?")) {
    case toolkit::SaveChoice::Save:
        // An experiment that was opened or saved before goes back to its own file without a file
        // dialog.
        if (!experimentPath_.empty()) return SaveExperimentTo(experimentPath_);
        SaveExperiment();
        // SaveExperiment returns nothing, so the modified flag tells the outcome: it is still set
        // when the file dialog was cancelled or the write failed.
        return !sim_.Lab().Modified();
    case toolkit::SaveChoice::Discard:
        return true;
    case toolkit::SaveChoice::Cancel:
        return false;
    }
    // Reached only by a value outside the three choices, and treated like a cancel.
    return false;
}

void MainMenu::ExportReflectionData() {
    // Refuses before a file name is asked for, so the user does not choose one in vain.
    if (RefuseReflectionExport(sim_.Lab().ReflectionData())) return;
    const QString shelx = QStringLiteral("SHELX HKLF 4 with its .ins (*.hkl)");
    const QString mtz = QStringLiteral("MTZ, merged (*.mtz)");
    QString filter = shelx;
    QString path =
        QFileDialog::getSaveFileName(nullptr, QStringLiteral("Export Reflection Data"),
                                     QStringLiteral("reflections.hkl"), shelx + ";;" + mtz, &filter);
    if (path.isEmpty()) return;
    // The chosen filter counts only for a name without a suffix: "run1" under the MTZ filter
    // becomes "run1.mtz", but "run1.hkl" keeps its name whichever filter is set.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == mtz ? QStringLiteral(".mtz") : QStringLiteral(".hkl");
    ExportReflectionDataTo(path.toStdString());
}

void MainMenu::ExportReflectionDataTo(const std::string& path) {
    const auto warn = [this](const std::string& text) {
        sim_.Services().Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle, text);
    };
    // One copy of the data serves the check, the files and the notes, so they describe the same
    // reflections.
    const reflections::ReflectionData data = sim_.Lab().ReflectionData();
    // Checked on the data about to be written, since they are fetched anew here and not handed
    // over from the file dialog.
    if (RefuseReflectionExport(data)) return;
    // One export can consist of several files, as HKLF 4 does with its .ins. Their contents are
    // all made before the first is written, so an error while making them leaves nothing on disk.
    std::vector<foundation::OutputFile> files;
    try {
        for (reflections::ExportFile& file : reflections::ExportForFileName(data, path))
            files.emplace_back(file.path, file.content);
    } catch (const std::runtime_error& e) {
        warn(std::string("The reflection data could not be made: ") + e.what());
        return;
    }
    // The result is the index of the file that failed, or empty on success, hence the lookup of
    // its path and error in the list.
    if (const auto failed = foundation::WriteAllOrNone(files)) {
        warn("The reflection data could not be written to " + files[*failed].Path() + ": " +
             files[*failed].Error());
        return;
    }
    // What the files keep only in a remark is said where the student sees it.
    const std::vector<std::string> notes = reflections::ExportNotes(data);
    // An export with nothing to remark on ends without a message.
    if (notes.empty()) return;
    std::string text =
        std::to_string(data.reflections.size()) + " measured reflections were written to " + path + ".";
    // Each note becomes a line of its own below the count of reflections and gets its full stop
    // here, so the notes come without one.
    for (const std::string& note : notes)
        text += "\n" + note + ".";
    sim_.Services().Messages.Show(toolkit::MessageKind::Information, toolkit::ApplicationTitle, text);
}

// Returns true when the data must not be exported, after showing the reason. Whether the crystal
// is hidden takes part in that decision.
bool MainMenu::RefuseReflectionExport(const reflections::ReflectionData& data) {
    const auto refusal = reflections::ReflectionExportRefusal(data, sim_.Model().Definition().hidden);
    if (refusal)
        sim_.Services().Messages.Show(toolkit::MessageKind::Warning, toolkit::ApplicationTitle,
                                      "No reflection data was written: " + *refusal + ".");
    return refusal.has_value();
}

void MainMenu::ShowAbout() {
    sim_.Services().Messages.Show(toolkit::MessageKind::Information, toolkit::ApplicationTitle, AboutText());
}

std::string MainMenu::AboutText() {
    // Starting from a std::string makes each + append text; two plain character pointers could not
    // be added.
    return std::string(toolkit::ApplicationTitle) + " " + ewaldlab::Version +
           "\nDeveloped and maintained by " + EWALD_AUTHOR_NAME + " (" + EWALD_AUTHOR_EMAIL +
           ")\nFor updates, please check " + EWALD_WEB_ADDRESS + "\nFree software under the " +
           EWALD_LICENSE + " licence";
}

} // namespace ui
