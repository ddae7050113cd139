#pragma once

#include "ui/ViewConnection.h"

#include <QWidget>

namespace controllers {
class FrameImage;
class FrameRings;
class ReflectionPicker;
} // namespace controllers

namespace ui {

// The frame window ("Frame Image"): a tool window of the main window, kept above it
// but never above the message boxes and dialogs (so it is not always on top), that
// shows the used square of the frame bitmap, with the resolution rings over it
// when they are shown. It follows its model (shown or hidden, client size, a
// repaint at once when the bitmap changed), hands its close box to the frame
// controls, which hide it, and tells of the spot under the mouse. On a screen
// too small for the frame it shows as much as the screen has room for.
class FrameWindow : public QWidget {
    Q_OBJECT
public:
    FrameWindow(controllers::FrameImage& frame, controllers::FrameRings& rings,
                controllers::ReflectionPicker& picker, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The screen's available area less the room of the title bar above the client area.
    QRect ClientRoom() const;

    controllers::FrameImage& frame_;
    controllers::FrameRings& rings_;
    controllers::ReflectionPicker& picker_;
    ViewConnection link_;
    ViewConnection ringsLink_;
};

} // namespace ui
