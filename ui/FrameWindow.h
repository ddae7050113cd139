#pragma once

#include "ui/ViewConnection.h"

#include <QWidget>

namespace controllers {
class FrameImage;
}

namespace ui {

// The frame window ("Frame Image"): a small tool window that stays on top and
// shows the used square of the frame bitmap. It follows its model (shown or
// hidden, client size, a repaint at once when the bitmap changed) and hands its
// close box to the frame controls, which hide it.
class FrameWindow : public QWidget {
    Q_OBJECT
public:
    FrameWindow(controllers::FrameImage& frame, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    controllers::FrameImage& frame_;
    ViewConnection link_;
};

} // namespace ui
