#pragma once

#include "foundation/Rgb.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace foundation {

// An opaque picture held as rows of 0xFFRRGGBB pixels, top row first: the memory
// layout of a 32-bit RGB image, so that the windows can show it without a copy.
class RgbImage {
public:
    RgbImage() = default;
    RgbImage(int width, int height, Rgb fill)
        : width_(std::max(width, 0)), height_(std::max(height, 0)),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), PixelOf(fill)) {}

    // The pixel value of an opaque colour.
    static constexpr std::uint32_t PixelOf(Rgb colour) { return 0xFF000000u | colour.value; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t* Line(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Line(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Data() const { return pixels_.data(); }
    Rgb At(int x, int y) const { return {Line(y)[x] & 0xFFFFFFu}; }
    void Set(int x, int y, Rgb colour) { Line(y)[x] = PixelOf(colour); }

    // The top-left `width` × `height` part, clipped to the picture.
    RgbImage TopLeft(int width, int height) const {
        RgbImage part(std::min(width, width_), std::min(height, height_), Rgb{});
        for (int y = 0; y < part.height_; ++y)
            std::copy_n(Line(y), part.width_, part.Line(y));
        return part;
    }

    friend bool operator==(const RgbImage&, const RgbImage&) = default;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

} // namespace foundation
