#pragma once

#include "toolkit/ControlModels.h"
#include "ui/ViewConnection.h"

#include <QColor>
#include <QWidget>

namespace ui {

// A horizontal slider showing a toolkit::SliderModel. Keys: left and down −1, right
// and up +1, Page Up − page step, Page Down + page step, Home the minimum, End
// the maximum. A click on the track beside the thumb moves one step towards the
// click; dragging the thumb sets the position in proportion. Every move goes
// through the model, which runs the change handler.
class Slider : public QWidget {
public:
    explicit Slider(toolkit::SliderModel& model, QWidget* parent = nullptr);

    // A tick under the track at every position.
    void SetTickMarks(bool shown);
    // Colour of the thumb while the slider has the keyboard focus.
    void SetFocusColour(const QColor& colour);
    // Height of the track in pixels.
    void SetTrackThickness(int pixels);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static constexpr int ThumbWidth = 11; // pixels
    static constexpr int TickLength = 4;  // pixels

    // Height of the part that holds track and thumb; the ticks lie below it.
    int SlotHeight() const;
    // x of the thumb's centre at `position`.
    int ThumbCentre(int position) const;
    // The position whose thumb centre lies nearest to x.
    int PositionAt(int x) const;

    toolkit::SliderModel& model_;
    bool ticks_ = false;
    QColor focusColour_;
    int trackThickness_ = 5;
    bool dragging_ = false;
    int dragOffset_ = 0; // from the thumb's centre to where it was grabbed, pixels
    ViewConnection link_;
};

} // namespace ui
