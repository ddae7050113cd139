#pragma once

#include "scene/SceneNode.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace scene {

// Owns the scene root. Changes to any node are coalesced: the listeners are
// told once, on the first change after the last TakeChanges().
class Scene {
public:
    Scene();

    SceneNode& Root() { return root_; }
    const SceneNode& Root() const { return root_; }

    // Depth-first search by name; null when absent.
    SceneNode* Find(std::string_view name);

    // Adds a listener, such as one per view; the returned id removes it again.
    int AddChangeListener(std::function<void()> listener);
    void RemoveChangeListener(int id);
    void MarkChanged();
    // True when anything changed since the last call; clears the mark.
    bool TakeChanges();

private:
    SceneNode root_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListenerId_ = 0;
    bool changed_ = true;
};

} // namespace scene
