#pragma once

#include "platform/ViewConnection.h"

#include <QWidget>

namespace core {

class FrameImage;
class FrameWindowModel;
struct TSimulationState;

// The frame window ("Frame Image"): a small tool window that stays on top and
// shows the used square of the frame bitmap. It follows its model (shown or
// hidden, client size, a repaint at once when the bitmap was copied onto it)
// and hands its close box to the frame image, which hides it.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    TForm2(const TSimulationState& state, FrameWindowModel& model, FrameImage& frame, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const TSimulationState& state_;
    FrameWindowModel& model_;
    FrameImage& frame_;
    platform::ViewConnection link_;
};

} // namespace core
