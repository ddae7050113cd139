#pragma once

#include <cstdint>

namespace foundation {

// An opaque colour as 0xRRGGBB, the one colour value of the program; the windows
// convert it to and from Qt's colours, the scene to its own Color4f.
struct Rgb {
    std::uint32_t value = 0;

    constexpr int Red() const { return static_cast<int>((value >> 16) & 0xFF); }
    constexpr int Green() const { return static_cast<int>((value >> 8) & 0xFF); }
    constexpr int Blue() const { return static_cast<int>(value & 0xFF); }
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

constexpr Rgb RgbFromChannels(int red, int green, int blue) {
    return {static_cast<std::uint32_t>((red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF))};
}

// The named colours the program uses.
namespace colours {
inline constexpr Rgb Blue{0x0000FF};
inline constexpr Rgb Red{0xFF0000};
inline constexpr Rgb Grey{0x808080};
inline constexpr Rgb Green{0x008000};
inline constexpr Rgb White{0xFFFFFF};
inline constexpr Rgb Black{0x000000};
inline constexpr Rgb Teal{0x008080};
// Systematically absent lattice points.
inline constexpr Rgb DarkSlate{0x303848};
} // namespace colours

} // namespace foundation
