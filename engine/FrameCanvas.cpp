/*
 * Paints white spots on an off-screen bitmap and wipes a square of it between passes. DrawSpot
 * records the rectangle each spot touched, and EraseSquare uses those records to restore only the
 * touched pixels when nothing else has changed.
 */
#include "engine/FrameCanvas.h"

#include <algorithm>

namespace engine {

FrameCanvas::FrameCanvas(toolkit::Rgb colour) : image_(Edge, Edge, QImage::Format_RGB32) {
    image_.fill(PixelFromRgb(colour));
}

void FrameCanvas::EraseArea(int n, QRgb fill, QRgb pen, const QRect& area) {
    const QRect r = area.intersected(QRect(0, 0, n, n));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const bool edgeRow = (y == 0 || y == n - 1);
        std::fill(line + r.left(), line + r.right() + 1, edgeRow ? pen : fill);
        if (r.left() == 0) line[0] = pen;
        if (r.right() == n - 1) line[n - 1] = pen;
    }
}

void FrameCanvas::EraseSquare(int size, toolkit::Rgb colour) {
    const int n = std::clamp(size, 0, Edge);
    if (n == 0) return;
    const QRgb fill = PixelFromRgb(colour);
    const QRgb pen = PixelFromRgb(pen_);
    const Erase erase{n, colour, pen_};
    // Patching equals a full erase only if size, fill and pen all match the last one and every
    // spot since was recorded. The first erase finds no earlier one and paints the whole square.
    if (lastErase_ == erase && !untrackedSpots_) {
        for (const QRect& spot : spotsSinceErase_)
            EraseArea(n, fill, pen, spot);
    } else {
        EraseArea(n, fill, pen, QRect(0, 0, n, n));
        lastErase_ = erase;
    }
    spotsSinceErase_.clear();
    untrackedSpots_ = false;
}

void FrameCanvas::DrawSpot(int col, int row, int k) {
    const QRgb white = qRgb(255, 255, 255);
    // k² + k admits the whole-pixel offsets within k + ½ of the centre: for k = 2 the bound is 6,
    // so (1, 2) is drawn and (2, 2) is not.
    const long long r2 = static_cast<long long>(k) * k + k; // includes the outline ring
    const int y0 = std::max(row - k, 0), y1 = std::min(row + k, Edge - 1);
    const int x0 = std::max(col - k, 0), x1 = std::min(col + k, Edge - 1);
    if (x0 > x1 || y0 > y1) return;
    if (spotsSinceErase_.size() < MaxTrackedSpots)
        spotsSinceErase_.push_back(QRect(QPoint(x0, y0), QPoint(x1, y1)));
    else
        untrackedSpots_ = true;
    for (int y = y0; y <= y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const long long dy = y - row;
        for (int x = x0; x <= x1; ++x) {
            const long long dx = x - col;
            if (dx * dx + dy * dy <= r2) line[x] = white;
        }
    }
}

} // namespace engine
