#pragma once

#include "scene/SceneTypes.h"

namespace scene {

struct MaterialFace {
    Color4f Ambient{0.2f, 0.2f, 0.2f, 1};
    Color4f Diffuse{0.8f, 0.8f, 0.8f, 1};
    Color4f Specular{0, 0, 0, 1};
    Color4f Emission{0, 0, 0, 1};
    int Shininess = 0; // 0 … 128
};

enum class Blending { Opaque, Transparency };

// The degree-scale picture laid on the 2θ scale and the omega plate.
enum class TextureMode { None, Replace, Decal };

struct Material {
    MaterialFace Front;
    MaterialFace Back;
    Blending Blend = Blending::Opaque;
    TextureMode DegreeScale = TextureMode::None;
};

} // namespace scene
