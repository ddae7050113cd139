#pragma once

#include <vector>

namespace render {

struct MeshVertex {
    float Position[3];
    float Normal[3];
    float TexCoord[2];
};

// Triangles, three vertices each, counter-clockwise seen from the side their
// normals point to, ready for one glDrawArrays(GL_TRIANGLES).
using Mesh = std::vector<MeshVertex>;

} // namespace render
