/*
 * Turns a frame of counts into an 8-bit grey picture once, when ShowImage is called, and paints
 * that stored picture with its scale bar on each repaint. The scale top kept from ShowImage serves
 * both the greys and the bar's labels, so the two agree. Mouse moves are matched against the same
 * picture, and a position inside it goes to the hover handler.
 */
#include "ui/DetectorImageView.h"

#include "imaging/DetectorImage.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

DetectorImageView::DetectorImageView(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held, and hovering would
    // report nothing.
    setMouseTracking(true);
}

int DetectorImageView::GreyLevel(int counts, int largest) {
    if (counts <= 0 || largest <= 0) return 0;
    // The one added to both counts keeps low values finite: 9 counts on a scale to 999 give 255 *
    // ln 10 / ln 1000 = 85.
    const double level = 255.0 * std::log1p(counts) / std::log1p(largest);
    // Counts above the top of the scale come out over 255 and are held at white.
    return std::clamp(static_cast<int>(std::lrint(level)), 0, 255);
}

void DetectorImageView::ShowImage(const imaging::DetectorImage& image, int scaleTop) {
    largest_ = scaleTop;
    picture_ = QImage(image.Width, image.Height, QImage::Format_Grayscale8);
    for (int slow = 0; slow < image.Height; ++slow) {
        uchar* line = picture_.scanLine(slow);
        for (int fast = 0; fast < image.Width; ++fast)
            line[fast] = static_cast<uchar>(GreyLevel(image.At(fast, slow), largest_));
    }
    update();
}

void DetectorImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (picture_.isNull()) return;
    painter.drawImage(0, 0, picture_);
    // The bar: white (the largest count) at the top, black (0) at the bottom.
    const QRect bar(picture_.width() + BarGap, 0, BarWidth, picture_.height());
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Qt::black);
    painter.fillRect(bar, gradient);
    painter.setPen(Qt::white);
    const int labelX = bar.right() + 4;
    painter.drawText(QRect(labelX, 0, LabelWidth, 16), Qt::AlignLeft, QString::number(largest_));
    painter.drawText(QRect(labelX, 16, LabelWidth, 16), Qt::AlignLeft, QStringLiteral("counts"));
    // The count drawn in mid-grey, found by inverting the logarithmic scale at one half: a top of
    // 9999 gives 99.
    const int middle = static_cast<int>(std::lrint(std::expm1(0.5 * std::log1p(largest_))));
    painter.drawText(QRect(labelX, bar.center().y() - 8, LabelWidth, 16), Qt::AlignLeft,
                     QString::number(middle));
    painter.drawText(QRect(labelX, bar.bottom() - 16, LabelWidth, 16), Qt::AlignLeft, QStringLiteral("0"));
}

void DetectorImageView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF position = event->position();
    // Rounding down keeps 10.7 in pixel 10, and puts -0.4 at -1, outside the picture, where a bare
    // cast would give 0.
    const QPoint at(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y())));
    if (onHover_ && !picture_.isNull() && picture_.rect().contains(at)) onHover_(at.x(), at.y());
    QWidget::mouseMoveEvent(event);
}

} // namespace ui
