#pragma once

#include <functional>
#include <string>

class QMenuBar;
class QWidget;

namespace render {
class SceneView;
}

namespace lab {
struct ExampleStructure;
}

namespace reflections {
struct ReflectionData;
}

namespace simulator {
class Simulator;
}

namespace ui {

// The main window's menu: "File" with experiment files, the pictures and the export of the
// recorded reflections, "View" with the view reset, "Tools" with the dialogs,
// the planning windows, "New Data Set" and "Examples" (which load a teaching
// structure into "Define Crystal" and build its lattice), and "Help" with the
// About message. Menus and entries have mnemonics; "Quit" (Ctrl+Q) closes the
// main window, which ends the program. It keeps the experiment's file: the one last
// opened or saved, and asks whether to save the changes before they would be lost.
class MainMenu {
public:
    explicit MainMenu(simulator::Simulator& sim);

    // Adds the menus to `bar`; each entry runs its handler. The view pictures come from
    // `mainView`, with `viewLabel`, the view's read-out, over them while it is pinned.
    void Build(QMenuBar& bar, render::SceneView& mainView, QWidget& viewLabel);

    void OpenExperiment();  // "Open Experiment…": asks whether to save the changes, then for a file
    void SaveExperiment();  // "Save Experiment…": asks for a file
    void SaveFrameImage();  // "Save Frame Image…": asks for a file
    void SaveViewImage();   // "Save View Image…": asks for a file and a size
    void RecordSweep();     // "Record Sweep…": asks for a folder, then shows the sweep dialog
    void ResetView();       // "Reset View"
    void ShowOptions();     // "Options"
    void ShowCellDialog();  // "Define Crystal"
    void ShowSweepDialog(); // "Automate Sweep"
    void LoadExample(const lab::ExampleStructure& example);
    void ShowAbout();
    void ShowDriveDialog();        // "Drive to hkl…"
    void ShowCompletenessWindow(); // "Completeness"
    void ShowDetectorImage();      // "Detector Image"
    void ShowFindCell();           // "Find Cell…"
    void ShowAnswerCheck();        // "Check My Answer…"
    void RecordDetectorImages();   // "Record Sweep as Detector Images…": asks for a folder
    // "New Data Set": asks whether to save the changes, then forgets what was recorded and
    // keeps the colours.
    void NewDataSet();
    // "Export Recorded Reflections…": asks where, then writes the CSV there.
    void ExportRecordedReflections();
    // Writes the recorded reflections' CSV to `path` whole or not at all; warns when it cannot.
    void ExportRecordedReflectionsTo(const std::string& path);
    // "Export Reflection Data…": asks where and in which format, then writes the files there.
    void ExportReflectionData();
    // Writes the measured reflections to `path`, MTZ for a name ending in ".mtz", else
    // SHELX HKLF 4 with its .ins beside it; all files or none. Warns when it cannot.
    void ExportReflectionDataTo(const std::string& path);

    // "Open Experiment…" once answered: the experiment in the file, or a warning that says
    // why it cannot be opened, with nothing changed. Refused while a sweep runs.
    void OpenExperimentFrom(const std::string& path);
    // "Save Experiment…" once answered: the file written whole or not at all; a warning when
    // it cannot be. True when it was written.
    bool SaveExperimentTo(const std::string& path);

    // Before what would lose the experiment's changes: asks "Save changes to the
    // experiment?" when it changed since it was last saved or opened. Save writes it to its
    // file (asking for one when it has none), Discard lets the changes go, Cancel keeps
    // them. True when the action may go on.
    bool SettleUnsavedChanges();
    // The experiment's file, the one last opened or saved; empty before either.
    const std::string& ExperimentPath() const { return experimentPath_; }
    // Runs when the experiment's file, or whether it is modified, changed.
    void OnDocumentChanged(std::function<void()> handler) { onDocumentChanged_ = std::move(handler); }
    // "Save View Image…" once answered: the view with `scale` times its pixels each way,
    // and its pinned read-out.
    bool SaveViewImageTo(const std::string& path, int scale);
    // "Record Sweep…" once answered.
    void RecordSweepInto(const std::string& folder);
    void RecordDetectorImagesInto(const std::string& folder);

    // The program's version, who maintains it and where newer versions are published, on three lines.
    static std::string AboutText();

private:
    // Warns and answers true while a sweep runs.
    bool RefuseOpeningDuringSweep();
    // Warns and answers true when `data` may not be exported (a hidden crystal, nothing measured).
    bool RefuseReflectionExport(const reflections::ReflectionData& data);

    simulator::Simulator& sim_;
    render::SceneView* mainView_ = nullptr;
    QWidget* viewLabel_ = nullptr;
    QWidget* dialogParent_ = nullptr;
    std::string experimentPath_;
    std::function<void()> onDocumentChanged_;
};

} // namespace ui
