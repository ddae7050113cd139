#pragma once

#include "controls/MainMenu.h"

#include <QMainWindow>

namespace core {
class Simulator;
}

namespace app {

// The main window: the menu, the control strip along the bottom, the side
// panel with the centring view on the left and the main 3D view in the rest.
// It shows the simulator's control models, passes on the events that are not
// model events (the mouse on read-outs and views, the spin buttons), runs the
// two timers and owns the secondary windows, which it creates hidden. Closing
// it ends the program.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(core::Simulator& sim, QWidget* parent = nullptr);
    ~TForm1() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildMainView(QWidget& parent);
    QWidget* BuildSidePanel();
    void BuildCentringGroup(QWidget& panel);
    QWidget* BuildControlStrip();
    void BuildGoniometerGroup(QWidget& strip);
    void BuildDetectorGroup(QWidget& strip);
    void BuildSourceGroup(QWidget& strip);
    void BuildEwaldGroup(QWidget& strip);
    void BuildSecondaryWindows();

    core::Simulator& sim_;
    controls::MainMenu menu_;
};

} // namespace app
