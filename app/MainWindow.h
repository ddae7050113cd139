#pragma once

#include <QMainWindow>

namespace app {

// The main window: the control strip, the side panel with the centring view,
// and the main 3D view.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

private:
    void BuildMenu();
};

} // namespace app
