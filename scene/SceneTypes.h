#pragma once

#include "crystmath/Placement.h"
#include "foundation/Rgb.h"

// Small value types of the scene: the placement types of the maths layer, and colours.
namespace scene {

using crystmath::Frame;
using crystmath::Vec2f;
using crystmath::Vec3d;
using crystmath::Vec3f;
using crystmath::WrapDegrees;

// Red, green, blue, alpha in 0 … 1.
struct Color4f {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color4f&, const Color4f&) = default;
};

// The scene colour (red/255, green/255, blue/255, alpha).
inline Color4f ToColor4f(foundation::Rgb colour, float alpha = 1.0f) {
    return {static_cast<float>(colour.Red()) / 255.0f, static_cast<float>(colour.Green()) / 255.0f,
            static_cast<float>(colour.Blue()) / 255.0f, alpha};
}

} // namespace scene
