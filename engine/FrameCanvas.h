#pragma once

#include "toolkit/Rgb.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// The off-screen detector frame: an 800 × 800 bitmap of which the top-left
// FrameSize square is used, with the pen that outlines erased squares.
class FrameCanvas {
public:
    static constexpr int Edge = 800;

    // Starts filled with `colour` and a black pen.
    explicit FrameCanvas(toolkit::Rgb colour);

    const QImage& Image() const { return image_; }
    // Fills (0, 0)–(size, size) with `colour` and outlines its edge pixels in the pen colour.
    void EraseSquare(int size, toolkit::Rgb colour);
    // White pen and brush: the state every diffraction pass leaves behind.
    void UseWhitePen() { pen_ = toolkit::colours::White; }
    // A white disc of radius k centred on (col, row) with a one-pixel white outline;
    // radius 0 leaves the single pixel. Clipped to the bitmap.
    void DrawSpot(int col, int row, int k);

private:
    // Sets the pixels of `area` that lie inside the n-square as an erase leaves them.
    void EraseArea(int n, QRgb fill, QRgb pen, const QRect& area);

    struct Erase {
        int size;
        toolkit::Rgb colour, pen;
        friend bool operator==(const Erase&, const Erase&) = default;
    };
    // Most passes erase a square that holds only the spots of the last pass:
    // restoring just those spots is the same as erasing it all, and far cheaper.
    static constexpr std::size_t MaxTrackedSpots = 256;

    QImage image_;
    toolkit::Rgb pen_ = toolkit::colours::Black;
    std::optional<Erase> lastErase_;
    std::vector<QRect> spotsSinceErase_;
    bool untrackedSpots_ = false;
};

// A colour as a QImage pixel.
inline QRgb PixelFromRgb(toolkit::Rgb colour) {
    return 0xFF000000u | colour.value;
}

} // namespace engine
