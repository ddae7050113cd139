#pragma once

#include "toolkit/ControlModels.h"
#include "ui/ViewConnection.h"

#include <QWidget>

namespace ui {

// A read-out: a light yellow panel with a raised inner and a lowered outer
// bevel, showing a toolkit::TextModel's text. It takes mouse presses and drags, which it
// passes on in panel pixels with the buttons held.
class ReadoutPanel : public QWidget {
    Q_OBJECT
public:
    explicit ReadoutPanel(toolkit::TextModel& model, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {50, 21}; }

signals:
    void mousePressed(int x, int y, Qt::MouseButtons buttons);
    void mouseMoved(int x, int y, Qt::MouseButtons buttons); // buttons held during the move

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    toolkit::TextModel& model_;
    ViewConnection link_;
};

} // namespace ui
