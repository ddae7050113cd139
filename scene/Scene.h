#pragma once

#include "scene/SceneNode.h"

#include <functional>
#include <string_view>

namespace scene {

// Owns the scene root. Changes to any node are coalesced: the listener is told
// once, on the first change after the last TakeChanges().
class Scene {
public:
    Scene();

    SceneNode& Root() { return root_; }
    const SceneNode& Root() const { return root_; }

    // Depth-first search by name; null when absent.
    SceneNode* Find(std::string_view name);

    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
    void MarkChanged();
    // True when anything changed since the last call; clears the mark.
    bool TakeChanges();

private:
    SceneNode root_;
    std::function<void()> listener_;
    bool changed_ = true;
};

} // namespace scene
