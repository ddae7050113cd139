#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace imaging {
struct DetectorImage;
}

namespace ui {

// A detector frame drawn pixel for pixel on a logarithmic grey scale, black at 0 counts
// and white at the scale's top and above, with the scale as a bar beside it, labelled in
// counts. Hovering reports the pixel under the mouse.
class DetectorImageView : public QWidget {
public:
    static constexpr int BarWidth = 16, BarGap = 8, LabelWidth = 64;

    explicit DetectorImageView(QWidget* parent);

    // Shows `image` on a scale from 0 to `scaleTop` counts.
    void ShowImage(const imaging::DetectorImage& image, int scaleTop);
    int ScaleTop() const { return largest_; }
    // Runs with the frame's pixel (fast, slow) under the mouse.
    void OnHover(std::function<void(int, int)> handler) { onHover_ = std::move(handler); }
    // The grey level (0 … 255) of `counts` on a scale up to `largest`.
    static int GreyLevel(int counts, int largest);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    int largest_ = 0;
    std::function<void(int, int)> onHover_;
};

} // namespace ui
