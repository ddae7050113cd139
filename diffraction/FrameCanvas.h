#pragma once

#include "foundation/RgbImage.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace diffraction {

// The off-screen detector frame: an 800 × 800 bitmap of which the top-left
// FrameSize square is used, with the pen that outlines erased squares.
class FrameCanvas {
public:
    static constexpr int Edge = 800;

    // Starts filled with `colour` and a black pen.
    explicit FrameCanvas(foundation::Rgb colour);

    const foundation::RgbImage& Image() const { return image_; }
    // Fills (0, 0)–(size, size) with `colour` and outlines its edge pixels in the pen colour.
    void EraseSquare(int size, foundation::Rgb colour);
    // White pen and brush: the state every diffraction pass leaves behind.
    void UseWhitePen() { pen_ = foundation::colours::White; }
    // A white disc of radius k centred on (col, row) with a one-pixel white outline;
    // radius 0 leaves the single pixel. Clipped to the bitmap.
    void DrawSpot(int col, int row, int k);

private:
    // Pixel bounds, both ends included.
    struct Area {
        int left, top, right, bottom;
    };
    // Sets the pixels of `area` that lie inside the n-square as an erase leaves them.
    void EraseArea(int n, std::uint32_t fill, std::uint32_t pen, Area area);

    struct Erase {
        int size;
        foundation::Rgb colour, pen;
        friend bool operator==(const Erase&, const Erase&) = default;
    };
    // Most passes erase a square that holds only the spots of the last pass:
    // restoring just those spots is the same as erasing it all, and far cheaper.
    static constexpr std::size_t MaxTrackedSpots = 256;

    foundation::RgbImage image_;
    foundation::Rgb pen_ = foundation::colours::Black;
    std::optional<Erase> lastErase_;
    std::vector<Area> spotsSinceErase_;
    bool untrackedSpots_ = false;
};

} // namespace diffraction
