#pragma once

#include <string>

class QMenuBar;

namespace simulator {
class Simulator;
}

namespace ui {

// The main window's menu: "File" with the export of the recorded reflections,
// "Tools" with the dialogs and windows and "Help" with the About message. No
// entry has a shortcut, and there is no command to quit.
class MainMenu {
public:
    explicit MainMenu(simulator::Simulator& sim);

    // Adds the two menus to `bar`; each entry runs its handler.
    void Build(QMenuBar& bar);

    void ShowOptions();     // "Options"
    void ShowCellDialog();  // "Define Crystal"
    void ShowSweepDialog(); // "Automate Sweep"
    void ShowAbout();
    void ShowDriveDialog();        // "Drive to hkl…"
    void ShowCompletenessWindow(); // "Completeness"
    // "Export Recorded Reflections…": asks where, then writes the CSV there.
    void ExportRecordedReflections();
    // Writes the recorded reflections' CSV to `path` whole or not at all; warns when it cannot.
    void ExportRecordedReflectionsTo(const std::string& path);

    // Who maintains the program and where newer versions are published, on two lines.
    static std::string AboutText();

private:
    simulator::Simulator& sim_;
};

} // namespace ui
