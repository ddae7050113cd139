#pragma once

#include "scene/SceneNode.h"
#include "scene/gl/MeshBuffer.h"

#include <unordered_map>

namespace scene::gl {

// The meshes of the drawn nodes, each built once and rebuilt only when the
// node's kind or shape differs from the one it was built from.
class ShapeMeshCache {
public:
    MeshBuffer& MeshOf(const SceneNode& node);
    // Frees the meshes of nodes not asked for since the last call.
    void DropUnused();

private:
    struct Entry {
        NodeKind kind = NodeKind::Group;
        ShapeParams shape;
        MeshBuffer mesh;
        bool used = true;
    };
    std::unordered_map<const SceneNode*, Entry> entries_;
};

} // namespace scene::gl
