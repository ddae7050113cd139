#pragma once

#include <string>

class QMenuBar;

namespace controllers {
struct ExampleStructure;
}

namespace simulator {
class Simulator;
}

namespace ui {

// The main window's menu: "Tools" with the three dialogs and "Examples" (which
// load a teaching structure into "Define Crystal"), and "Help" with the About message. No entry has a
// shortcut, and there is no command to quit.
class MainMenu {
public:
    explicit MainMenu(simulator::Simulator& sim);

    // Adds the two menus to `bar`; each entry runs its handler.
    void Build(QMenuBar& bar);

    void ShowOptions();     // "Options"
    void ShowCellDialog();  // "Define Crystal"
    void ShowSweepDialog(); // "Automate Sweep"
    void LoadExample(const controllers::ExampleStructure& example);
    void ShowAbout();

    // Who maintains the program and where newer versions are published, on two lines.
    static std::string AboutText();

private:
    simulator::Simulator& sim_;
};

} // namespace ui
