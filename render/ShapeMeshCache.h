#pragma once

#include "render/MeshBuffer.h"
#include "scene/SceneNode.h"

#include <unordered_map>

namespace render {

// The meshes of the drawn nodes, each built once and rebuilt only when the
// node's kind or shape differs from the one it was built from.
class ShapeMeshCache {
public:
    MeshBuffer& MeshOf(const scene::SceneNode& node);
    // Frees the meshes of nodes not asked for since the last call.
    void DropUnused();

private:
    struct Entry {
        scene::NodeKind kind = scene::NodeKind::Group;
        scene::ShapeParams shape;
        MeshBuffer mesh;
        bool used = true;
    };
    std::unordered_map<const scene::SceneNode*, Entry> entries_;
};

} // namespace render
