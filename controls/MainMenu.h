#pragma once

#include <string>

class QMenuBar;

namespace core {
class Simulator;
}

namespace controls {

// The main window's menu: "Tools" with the three dialogs and "Help" with the
// About message. No entry has a shortcut, and there is no command to quit.
class MainMenu {
public:
    explicit MainMenu(core::Simulator& sim);

    // Adds the two menus to `bar`; each entry runs its handler.
    void Build(QMenuBar& bar);

    void M_XRaySourceClick(); // "Options"
    void M_CrystalClick();    // "Define Crystal"
    void M_StrategyClick();   // "Automate Sweep"
    void M_AboutClick();

    // Who maintains the program and where newer versions are published, on two lines.
    static std::string AboutText();

private:
    core::Simulator& sim_;
};

} // namespace controls
