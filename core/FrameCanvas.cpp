/*
 * Paints the detector frame straight into the scan lines of an Edge by Edge RGB32 image, clipping
 * to its bounds. Erasing covers a top-left square and borders it in the current pen colour, while
 * spots are white whatever the pen.
 */
#include "core/FrameCanvas.h"

#include <algorithm>

namespace core {

// Red sits in the low byte: 0x112CE1 splits into E1, 2C and 11, giving red 225, green 44, blue 17.
QRgb PixelFromValue(std::uint32_t colour) {
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

FrameCanvas::FrameCanvas(std::uint32_t colour) : image_(Edge, Edge, QImage::Format_RGB32) {
    image_.fill(PixelFromValue(colour));
}

void FrameCanvas::EraseSquare(int size, std::uint32_t colour) {
    const int n = std::clamp(size, 0, Edge);
    // An empty square must stop here, since line[n - 1] would write before the row.
    if (n == 0) return;
    const QRgb fill = PixelFromValue(colour);
    const QRgb pen = PixelFromValue(pen_);
    for (int y = 0; y < n; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const bool edgeRow = (y == 0 || y == n - 1);
        std::fill(line, line + n, edgeRow ? pen : fill);
        line[0] = pen;
        line[n - 1] = pen;
    }
}

void FrameCanvas::DrawSpot(int col, int row, int k) {
    const QRgb white = qRgb(255, 255, 255);
    // For k = 2 the limit is 6, so offset (1, 2) with 5 is painted and (2, 2) with 8 is not; k = 0
    // paints one pixel.
    const long long r2 = static_cast<long long>(k) * k + k; // includes the outline ring
    // A disc wholly outside the image gives an empty range and paints nothing.
    const int y0 = std::max(row - k, 0), y1 = std::min(row + k, Edge - 1);
    const int x0 = std::max(col - k, 0), x1 = std::min(col + k, Edge - 1);
    for (int y = y0; y <= y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const long long dy = y - row;
        for (int x = x0; x <= x1; ++x) {
            const long long dx = x - col;
            if (dx * dx + dy * dy <= r2) line[x] = white;
        }
    }
}

} // namespace core
