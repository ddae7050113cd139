#pragma once

#include <QColor>
#include <QImage>

namespace render {

// The circular degree scale laid on the 2θ scale and the omega plate: dark
// ticks every 5°, longer ones every 10° with their numbers written along the
// circle, on a flat olive ground. The angle is 0 at the right-hand edge and
// grows clockwise (90 at the bottom). The ticks run out to the edge of the
// disc, so a pointer reaching a little over the rim ends on them.
struct DegreeScale {
    static constexpr int kSize = 601; // pixels, square
    // Radii as fractions of half the image's width.
    static constexpr double kTickOuter = 0.995;
    static constexpr double kShortTickInner = 0.92;
    static constexpr double kLongTickInner = 0.86;
    static constexpr double kNumberRadius = 0.77;

    static QColor Ground() { return QColor(202, 202, 52); }
    static QColor Ink() { return QColor(40, 36, 10); }
    static QImage Image();
};

} // namespace render
