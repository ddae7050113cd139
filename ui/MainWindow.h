#pragma once

#include "ui/MainMenu.h"

#include <QMainWindow>

class QLabel;

#include <string>
#include <vector>

namespace render {
class SceneView;
}

namespace simulator {
class Simulator;
}

namespace ui {

// The main window: the menu, the control strip along the bottom, the side
// panel with the centring view on the left and the main 3D view in the rest.
// It shows the simulator's control models, passes on the events that are not
// model events (the mouse on read-outs and views, the spin buttons), runs the
// two timers and owns the secondary windows, which it creates hidden. Its title
// names the experiment's file and marks unsaved changes; its status bar tells how far
// a recording of detector images came. Closing it ends the program, once the
// question whether to save the changes is settled.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(simulator::Simulator& sim, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The experiment saved at `path`, as "Open Experiment…" opens it.
    void OpenExperimentFrom(const std::string& path) { menu_.OpenExperimentFrom(path); }
    // The menu's commands, as its entries run them.
    MainMenu& Menu() { return menu_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    render::SceneView* BuildMainView(QWidget& parent);
    QWidget* BuildSidePanel();
    void BuildCentringGroup(QWidget& panel);
    QWidget* BuildControlStrip();
    QWidget& BuildGoniometerGroup(QWidget& strip);
    QWidget& BuildDetectorGroup(QWidget& strip);
    QWidget& BuildSourceGroup(QWidget& strip);
    QWidget& BuildEwaldGroup(QWidget& strip);
    void BuildSecondaryWindows();
    // Keeps the window's place in the settings from run to run.
    template <class Window> Window* KeepPlace(Window* window) {
        placedWindows_.push_back(window);
        return window;
    }
    void RestorePlacements();
    void StorePlacements();
    // "EwaldLab — " and the experiment's file name, or the program's description before
    // there is one, marked while the experiment has unsaved changes.
    void ShowTitle();

    simulator::Simulator& sim_;
    MainMenu menu_;
    std::vector<QWidget*> placedWindows_; // this window and the secondary ones
    QLabel* recordingStatus_;
    int updatedId_;
};

} // namespace ui
