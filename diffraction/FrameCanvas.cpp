/*
 * Paints the detector bitmap and keeps erasing cheap by remembering where spots were drawn. Each
 * spot logs its clipped bounds; an erase with the same size, colour and pen as the last repaints
 * only those, otherwise the whole square. Completing an erase empties the log.
 */
#include "diffraction/FrameCanvas.h"

#include <algorithm>

namespace diffraction {

FrameCanvas::FrameCanvas(foundation::Rgb colour) : image_(Edge, Edge, colour) {}

void FrameCanvas::EraseArea(int n, std::uint32_t fill, std::uint32_t pen, Area area) {
    // Spots may reach past the square: with n = 600, a right bound of 610 becomes 599.
    const Area r{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, n - 1),
                 std::min(area.bottom, n - 1)};
    if (r.left > r.right) return;
    for (int y = r.top; y <= r.bottom; ++y) {
        std::uint32_t* line = image_.Line(y);
        const bool edgeRow = (y == 0 || y == n - 1);
        std::fill(line + r.left, line + r.right + 1, edgeRow ? pen : fill);
        if (r.left == 0) line[0] = pen;
        if (r.right == n - 1) line[n - 1] = pen;
    }
}

void FrameCanvas::EraseSquare(int size, foundation::Rgb colour) {
    const int n = std::clamp(size, 0, Edge);
    if (n == 0) return;
    const std::uint32_t fill = foundation::RgbImage::PixelOf(colour);
    const std::uint32_t pen = foundation::RgbImage::PixelOf(pen_);
    const Erase erase{n, colour, pen_};
    if (lastErase_ == erase && !untrackedSpots_) {
        for (const Area& spot : spotsSinceErase_)
            EraseArea(n, fill, pen, spot);
    } else {
        EraseArea(n, fill, pen, {0, 0, n - 1, n - 1});
        lastErase_ = erase;
    }
    spotsSinceErase_.clear();
    untrackedSpots_ = false;
}

void FrameCanvas::DrawSpot(int col, int row, int k) {
    const std::uint32_t white = foundation::RgbImage::PixelOf(foundation::colours::White);
    // Nearly (k + ½)²: for k = 2 the limit is 6, so offset (2, 1) at 5 is painted and (2, 2) at 8
    // is not.
    const long long r2 = static_cast<long long>(k) * k + k; // includes the outline ring
    const int y0 = std::max(row - k, 0), y1 = std::min(row + k, Edge - 1);
    const int x0 = std::max(col - k, 0), x1 = std::min(col + k, Edge - 1);
    if (x0 > x1 || y0 > y1) return;
    // Once the log is full, the flag makes the next erase repaint everything.
    if (spotsSinceErase_.size() < MaxTrackedSpots)
        spotsSinceErase_.push_back({x0, y0, x1, y1});
    else
        untrackedSpots_ = true;
    for (int y = y0; y <= y1; ++y) {
        std::uint32_t* line = image_.Line(y);
        const long long dy = y - row;
        for (int x = x0; x <= x1; ++x) {
            const long long dx = x - col;
            if (dx * dx + dy * dy <= r2) line[x] = white;
        }
    }
}

} // namespace diffraction
