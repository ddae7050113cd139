/*
 * Paints the dial once around the image's centre by turning the painter to each tick's angle and
 * drawing along its x axis, so no tick needs its own trigonometry.
 */
#include "render/DegreeScale.h"

#include <QFont>
#include <QPainter>
#include <QPen>

namespace render {

QImage DegreeScale::Image() {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the ground must cover them all first.
    image.fill(Ground());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double half = 0.5 * kSize;
    painter.translate(half, half);
    QFont font = painter.font();
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const bool longTick = degrees % 10 == 0;
        // Each tick starts from the centred, unturned frame; without the matching restore the
        // angles would add up.
        painter.save();
        // QPainter turns clockwise on the image, as the scale grows.
        painter.rotate(degrees);
        painter.setPen(QPen(Ink(), longTick ? 3.0 : 2.0, Qt::SolidLine, Qt::FlatCap));
        // Half the image is 300.5 pixels, so a long tick runs from about 258 to 299 pixels from
        // the centre.
        painter.drawLine(QPointF(half * (longTick ? kLongTickInner : kShortTickInner), 0),
                         QPointF(half * kTickOuter, 0));
        if (longTick) {
            // Along the circle, the top of the digits outwards.
            painter.translate(half * kNumberRadius, 0);
            painter.rotate(90);
            const QRectF box(-30, -12, 60, 24);
            painter.drawText(box, Qt::AlignCenter, QString::number(degrees));
        }
        painter.restore();
    }
    return image;
}

} // namespace render
