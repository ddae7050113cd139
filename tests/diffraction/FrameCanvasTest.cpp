#include "diffraction/FrameCanvas.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The frame as plain pixel operations: every erase repaints the whole square.
class NaiveFrame {
public:
    explicit NaiveFrame(foundation::Rgb colour)
        : image_(diffraction::FrameCanvas::Edge, diffraction::FrameCanvas::Edge, colour) {}
    void Erase(int n, foundation::Rgb colour, foundation::Rgb pen) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                image_.Set(x, y, x == 0 || y == 0 || x == n - 1 || y == n - 1 ? pen : colour);
    }
    void Spot(int col, int row, int k) {
        for (int y = row - k; y <= row + k; ++y)
            for (int x = col - k; x <= col + k; ++x)
                if (x >= 0 && y >= 0 && x < image_.Width() && y < image_.Height() &&
                    (x - col) * (x - col) + (y - row) * (y - row) <= k * k + k)
                    image_.Set(x, y, foundation::colours::White);
    }
    const foundation::RgbImage& Image() const { return image_; }

private:
    foundation::RgbImage image_;
};

// Erasing only where spots were drawn since the last like erase must leave
// exactly what erasing the whole square leaves, whatever happens in between.
TEST(FrameCanvas, ErasingMatchesAWholeSquareEraseThroughRandomHistories) {
    std::mt19937 random(42);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const foundation::Rgb colours[] = {{0xE12C11}, {0x00FF00}};
    diffraction::FrameCanvas canvas(colours[0]);
    NaiveFrame naive(colours[0]);
    foundation::Rgb pen = foundation::colours::Black;
    for (int step = 0; step < 400; ++step) {
        const int action = pick(0, 9);
        if (action < 3) {
            const int size = 100 * pick(3, 6);
            const foundation::Rgb colour = colours[pick(0, 5) == 0 ? 1 : 0];
            canvas.EraseSquare(size, colour);
            naive.Erase(size, colour, pen);
            if (pick(0, 3) == 0) {
                canvas.UseWhitePen();
                pen = foundation::colours::White;
            }
        } else {
            // Spots anywhere, also across the square's edges and the bitmap's, sometimes very many.
            const int count = pick(0, 9) == 0 ? 300 : pick(1, 12);
            for (int i = 0; i < count; ++i) {
                const int col = pick(-20, 820), row = pick(-20, 820), k = pick(0, 15);
                canvas.DrawSpot(col, row, k);
                naive.Spot(col, row, k);
            }
        }
        ASSERT_EQ(canvas.Image(), naive.Image()) << "step " << step;
    }
}

} // namespace
