/*
 * Keeps one uploaded mesh per node, found by the node's address, and marks it as used whenever it
 * is asked for.
 */
#include "render/ShapeMeshCache.h"

#include "render/ShapeMesh.h"

namespace render {
namespace {

// Any parameter that BuildShapeMesh reads must be compared here, or changing it leaves the old
// mesh on screen.
bool SameShape(const scene::ShapeParams& a, const scene::ShapeParams& b) {
    return a.CubeSize == b.CubeSize && a.BottomRadius == b.BottomRadius && a.TopRadius == b.TopRadius &&
           a.Height == b.Height && a.BottomInnerRadius == b.BottomInnerRadius &&
           a.TopInnerRadius == b.TopInnerRadius && a.Radius == b.Radius && a.Slices == b.Slices &&
           a.Stacks == b.Stacks && a.Nodes == b.Nodes;
}

} // namespace

MeshBuffer& ShapeMeshCache::MeshOf(const scene::SceneNode& node) {
    auto [it, created] = entries_.try_emplace(&node);
    Entry& entry = it->second;
    entry.used = true;
    // Also catches a new node that took a freed node's address.
    if (created || entry.kind != node.Kind() || !SameShape(entry.shape, node.Shape())) {
        entry.kind = node.Kind();
        entry.shape = node.Shape();
        entry.mesh.Upload(BuildShapeMesh(entry.kind, entry.shape));
    }
    return entry.mesh;
}

void ShapeMeshCache::DropUnused() {
    // Must come before the marks are cleared, or everything would go.
    std::erase_if(entries_, [](const auto& item) { return !item.second.used; });
    for (auto& [node, entry] : entries_)
        entry.used = false;
}

} // namespace render
