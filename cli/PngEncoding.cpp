/*
 * Flattens the image into a packed RGB buffer and has stb_image_write turn it into PNG bytes in
 * memory. The library's implementation is built here without its stdio functions, so the bytes
 * arrive through a callback.
 */
#include "cli/PngEncoding.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace cli {

std::optional<std::string> EncodePng(const foundation::RgbImage& image) {
    if (image.Width() <= 0 || image.Height() <= 0) return std::nullopt;
    std::vector<unsigned char> rgb;
    // Widening to size_t before multiplying keeps the byte count of a large image from overflowing
    // int.
    rgb.reserve(static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()) * 3);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const foundation::Rgb colour = image.At(x, y);
            rgb.insert(rgb.end(),
                       {static_cast<unsigned char>(colour.Red()), static_cast<unsigned char>(colour.Green()),
                        static_cast<unsigned char>(colour.Blue())});
        }
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    // The last argument is the row stride in bytes; rows have no padding, so 100 pixels take 300.
    if (!stbi_write_png_to_func(append, &png, image.Width(), image.Height(), 3, rgb.data(),
                                image.Width() * 3))
        return std::nullopt;
    return png;
}

} // namespace cli
