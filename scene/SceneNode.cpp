/*
 * Keeps a tree of placed nodes in which a parent owns its children and each node points back to
 * its parent and its scene. The setters store a value and then report through Changed, which does
 * nothing while the node has no scene. World placements are not cached: LocalToWorld walks from
 * the node to the root on each call, and the other world queries build on it.
 */
#include "scene/SceneNode.h"

#include "scene/Scene.h"
#include "scene/SceneBatches.h"

#include <cmath>
#include <numbers>

namespace scene {
SceneNode::SceneNode(std::string name, NodeKind kind) : name_(std::move(name)), kind_(kind) {}

// Defaulted here because the header only forward-declares SphereBatch and LineBatch, and
// unique_ptr needs the complete types to delete them.
SceneNode::~SceneNode() = default;

void SceneNode::Attach(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_)
        child->Attach(scene);
}

void SceneNode::Changed() const {
    if (scene_) scene_->MarkChanged();
}

SceneNode& SceneNode::AddChild(NodeKind kind, std::string name) {
    auto node = std::make_unique<SceneNode>(std::move(name), kind);
    node->parent_ = this;
    node->Attach(scene_);
    // The vector holds pointers, so its growth does not move the nodes: the returned reference
    // stays valid until ClearChildren or this node's end.
    children_.push_back(std::move(node));
    Changed();
    return *children_.back();
}

void SceneNode::ClearChildren() {
    children_.clear();
    // The batches are emptied, not destroyed, so pointers from Spheres and Lines stay valid, while
    // references to child nodes do not.
    if (spheres_) spheres_->Clear();
    if (lines_) lines_->Clear();
    Changed();
}

void SceneNode::SetPosition(Vec3f p) {
    position_ = p;
    Changed();
}
void SceneNode::SetPositionX(float x) {
    SetPosition({x, position_.y, position_.z});
}
void SceneNode::SetPositionY(float y) {
    SetPosition({position_.x, y, position_.z});
}
void SceneNode::SetPositionZ(float z) {
    SetPosition({position_.x, position_.y, z});
}

void SceneNode::SetDirection(Vec3f d) {
    attitude_.direction = d;
    Changed();
}

void SceneNode::SetUp(Vec3f u) {
    attitude_.up = u;
    Changed();
}

void SceneNode::SetScale(Vec3f s) {
    scale_ = s;
    Changed();
}

void SceneNode::SetAttitude(const crystmath::Attitude& attitude) {
    attitude_ = attitude;
    Changed();
}

void SceneNode::SetTurnAngle(float degrees) {
    // An exact repeat of the stored angle causes no redraw. With 10 stored, asking for 370 is not
    // a repeat and marks the scene changed.
    if (degrees == attitude_.turn) return;
    attitude_.SetTurnAngle(degrees);
    Changed();
}

void SceneNode::SetPitchAngle(float degrees) {
    if (degrees == attitude_.pitch) return;
    attitude_.SetPitchAngle(degrees);
    Changed();
}

void SceneNode::SetRollAngle(float degrees) {
    if (degrees == attitude_.roll) return;
    attitude_.SetRollAngle(degrees);
    Changed();
}

void SceneNode::SetVisible(bool visible) {
    visible_ = visible;
    Changed();
}

Material& SceneNode::EditMaterial() {
    // The mark is made before the caller writes. A reference kept and written to later marks
    // nothing, so call this again for each edit.
    Changed();
    return material_;
}

ShapeParams& SceneNode::EditShape() {
    Changed();
    return shape_;
}

LightParams& SceneNode::EditLight() {
    Changed();
    return light_;
}

CameraParams& SceneNode::EditCamera() {
    Changed();
    return camera_;
}

Frame SceneNode::LocalToParent() const {
    return crystmath::PlacedFrame(position_, attitude_, scale_);
}

Frame SceneNode::LocalToWorld() const {
    return LocalToWorld({});
}

Frame SceneNode::LocalToWorld(std::span<const NodeTurn> turns) const {
    const auto placed = [turns](const SceneNode& node) {
        Frame f = node.LocalToParent();
        for (const NodeTurn& turn : turns) {
            // Entries for the same node add up, since turning about Up leaves Up itself in place:
            // 30 and 15 give 45 degrees.
            if (turn.node != &node || turn.degrees == 0.0) continue;
            // Turning about Up turns the other two axes about it and keeps the origin.
            const Vec3d k = Normalized(Vec3d(node.attitude_.up));
            for (Vec3d& axis : f.axis)
                axis = crystmath::RotateAbout(axis, k, turn.degrees);
        }
        return f;
    };
    Frame f = placed(*this);
    // On entering each step f maps local coordinates into p's frame; composing with p's placement
    // carries them on into the frame of p's parent.
    for (const SceneNode* p = parent_; p; p = p->parent_)
        f = placed(*p).Compose(f);
    return f;
}

Vec3f SceneNode::WorldPosition() const {
    return LocalToWorld().origin.ToFloat();
}

Vec3f SceneNode::WorldUp() const {
    return crystmath::UnitFloat(LocalToWorld().axis[1]);
}

Vec3f SceneNode::WorldDirection() const {
    return crystmath::UnitFloat(LocalToWorld().axis[2]);
}

Vec3f SceneNode::WorldToLocal(Vec3f v, int w) const {
    const Frame inverse = LocalToWorld().Inverse();
    // Any w other than 0 counts as a point. With scale 2, Direction along world z and the origin
    // at (0, 0, 5), the point (0, 0, 9) gives (0, 0, 2), and so does the direction (0, 0, 4). A
    // zero scale has no inverse.
    return (w == 0 ? inverse.ApplyDirection(Vec3d(v)) : inverse.ApplyPoint(Vec3d(v))).ToFloat();
}

void SceneNode::RotateAboutWorldAxes(float rx, float ry, float rz) {
    // World axes expressed in the parent's frame, where Direction and Up live.
    const Frame toParent = parent_ ? parent_->LocalToWorld().Inverse() : Frame{};
    const auto turn = [&](Vec3d worldAxis, float degrees) {
        if (degrees != 0.0f) attitude_.TurnAbout(toParent.ApplyDirection(worldAxis), degrees);
    };
    // Rotations do not commute, so the order z, y, x is part of the result. toParent stays valid
    // throughout, as it does not depend on this node's attitude.
    turn({0, 0, 1}, rz);
    turn({0, 1, 0}, ry);
    turn({1, 0, 0}, rx);
    Changed();
}

void SceneNode::EnableSphereBatch() {
    // A repeated call keeps the existing batch and its contents.
    if (!spheres_) spheres_ = std::make_unique<SphereBatch>(*this);
}

void SceneNode::EnableLineBatch() {
    if (!lines_) lines_ = std::make_unique<LineBatch>(*this);
}

} // namespace scene
