/*
 * Holds the node tree and coalesces its change notices. The mark starts set, so listeners hear
 * nothing until TakeChanges() has cleared it once.
 */
#include "scene/Scene.h"

namespace scene {
namespace {
SceneNode* FindIn(SceneNode& node, std::string_view name) {
    if (node.Name() == name) return &node;
    for (const auto& child : node.Children())
        if (SceneNode* found = FindIn(*child, name)) return found;
    return nullptr;
}
} // namespace

Scene::Scene() : root_("SceneRoot", NodeKind::Group) {
    root_.Attach(this);
}

SceneNode* Scene::Find(std::string_view name) {
    return FindIn(root_, name);
}

void Scene::MarkChanged() {
    // The mark is set before the listeners run, so a change made by a listener returns here
    // instead of recursing. Listeners must not add or remove entries during the loop.
    if (changed_) return;
    changed_ = true;
    for (const auto& [id, listener] : listeners_)
        listener();
}

int Scene::AddChangeListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Scene::RemoveChangeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

bool Scene::TakeChanges() {
    const bool was = changed_;
    changed_ = false;
    return was;
}

} // namespace scene
