#pragma once

#include "foundation/RgbImage.h"

#include <optional>
#include <string>

namespace cli {

// The picture as the bytes of a PNG file (8-bit RGB); nothing when it cannot be encoded.
std::optional<std::string> EncodePng(const foundation::RgbImage& image);

} // namespace cli
