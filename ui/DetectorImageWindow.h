#pragma once

#include "ui/DialogWindow.h"

class QLabel;

namespace controllers {
class DetectorImages;
}

namespace ui {

class DetectorImageView;

// "Detector Image": the physical detector's last frame in counts, on a logarithmic
// grey scale with its colour bar (whose scale holds across the frames of a sweep),
// where the frame was taken, a notice once the instrument has moved away from it, and
// the counts and h k l under the mouse. Shown without a recorded frame, it simulates
// one at the present pose.
class DetectorImageWindow : public DialogWindow {
    Q_OBJECT
public:
    DetectorImageWindow(controllers::DetectorImages& images, QWidget* parent);
    ~DetectorImageWindow() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowLastFrame();
    void ShowNotice();

    controllers::DetectorImages& images_;
    QLabel* caption_;
    QLabel* notice_;
    DetectorImageView* view_;
    QLabel* readout_;
    int changedId_;
    int updatedId_;
};

} // namespace ui
