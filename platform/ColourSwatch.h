#pragma once

#include "platform/ControlModels.h"
#include "platform/ViewConnection.h"

#include <QWidget>

namespace platform {

// A flat panel filled with a SwatchModel's colour. A click on it (press and
// release over it) clicks the model.
class ColourSwatch : public QWidget {
public:
    explicit ColourSwatch(SwatchModel& model, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SwatchModel& model_;
    bool pressed_ = false;
    ViewConnection link_;
};

} // namespace platform
