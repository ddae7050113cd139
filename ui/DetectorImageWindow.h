#pragma once

#include "ui/DialogWindow.h"

class QLabel;

namespace controllers {
class DetectorImages;
}

namespace ui {

class DetectorImageView;

// "Detector Image": the physical detector's last frame in counts, on a logarithmic
// grey scale with its colour bar, and the counts and h k l under the mouse. Shown
// without a recorded frame, it simulates one at the present pose.
class DetectorImageWindow : public DialogWindow {
    Q_OBJECT
public:
    DetectorImageWindow(controllers::DetectorImages& images, QWidget* parent);
    ~DetectorImageWindow() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    controllers::DetectorImages& images_;
    int changedId_;
    DetectorImageView* view_;
    QLabel* readout_;
};

} // namespace ui
