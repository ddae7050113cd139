#pragma once

#include "toolkit/ControlModels.h"
#include "ui/ViewConnection.h"

#include <QWidget>

namespace ui {

// A flat panel filled with a toolkit::SwatchModel's colour. A click on it (press and
// release over it) clicks the model.
class ColourSwatch : public QWidget {
public:
    explicit ColourSwatch(toolkit::SwatchModel& model, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    toolkit::SwatchModel& model_;
    bool pressed_ = false;
    ViewConnection link_;
};

} // namespace ui
