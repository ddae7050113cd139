#include "scene/SceneNode.h"

#include "scene/Scene.h"
#include "scene/SceneBatches.h"

#include <cmath>
#include <numbers>

namespace scene {
namespace {

// Rodrigues' rotation of v about the unit axis k by the given angle (right-hand rule).
Vec3d Rotate(Vec3d v, Vec3d k, double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return c * v + s * Cross(k, v) + ((1.0 - c) * Dot(k, v)) * k;
}

Vec3f UnitFloat(Vec3d v) {
    return Normalized(v).ToFloat();
}

} // namespace

float WrapDegrees(float a) {
    float r = a - 360.0f * std::trunc(a / 360.0f);
    if (r > 180.0f) return r - 360.0f;
    if (r < -180.0f) return r + 360.0f;
    return r;
}

SceneNode::SceneNode(std::string name, NodeKind kind) : name_(std::move(name)), kind_(kind) {}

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
    children_.push_back(std::move(node));
    Changed();
    return *children_.back();
}

void SceneNode::ClearChildren() {
    children_.clear();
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
    direction_ = d;
    Changed();
}

void SceneNode::SetUp(Vec3f u) {
    up_ = u;
    Changed();
}

void SceneNode::SetScale(Vec3f s) {
    scale_ = s;
    Changed();
}

void SceneNode::TurnAbout(Vec3d axis, double degrees) {
    const Vec3d k = Normalized(axis);
    direction_ = UnitFloat(Rotate(Vec3d(direction_), k, degrees));
    up_ = UnitFloat(Rotate(Vec3d(up_), k, degrees));
    Changed();
}

void SceneNode::SetTurnAngle(float degrees) {
    if (degrees == turn_) return;
    TurnAbout(Vec3d(up_), static_cast<double>(degrees) - turn_);
    turn_ = WrapDegrees(degrees);
}

void SceneNode::SetPitchAngle(float degrees) {
    if (degrees == pitch_) return;
    TurnAbout(Cross(Vec3d(direction_), Vec3d(up_)), static_cast<double>(degrees) - pitch_);
    pitch_ = WrapDegrees(degrees);
}

void SceneNode::SetRollAngle(float degrees) {
    if (degrees == roll_) return;
    TurnAbout(Vec3d(direction_), static_cast<double>(degrees) - roll_);
    roll_ = WrapDegrees(degrees);
}

void SceneNode::LoadAngles(float pitch, float turn, float roll) {
    pitch_ = pitch;
    turn_ = turn;
    roll_ = roll;
}

void SceneNode::SetVisible(bool visible) {
    visible_ = visible;
    Changed();
}

Material& SceneNode::EditMaterial() {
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
    const Vec3d up(up_), dir(direction_);
    Frame f;
    f.axis[0] = static_cast<double>(scale_.x) * Cross(up, dir);
    f.axis[1] = static_cast<double>(scale_.y) * up;
    f.axis[2] = static_cast<double>(scale_.z) * dir;
    f.origin = Vec3d(position_);
    return f;
}

Frame SceneNode::LocalToWorld() const {
    return LocalToWorld({});
}

Frame SceneNode::LocalToWorld(std::span<const NodeTurn> turns) const {
    const auto placed = [turns](const SceneNode& node) {
        Frame f = node.LocalToParent();
        for (const NodeTurn& turn : turns) {
            if (turn.node != &node || turn.degrees == 0.0) continue;
            // Turning about Up turns the other two axes about it and keeps the origin.
            const Vec3d k = Normalized(Vec3d(node.up_));
            for (Vec3d& axis : f.axis)
                axis = Rotate(axis, k, turn.degrees);
        }
        return f;
    };
    Frame f = placed(*this);
    for (const SceneNode* p = parent_; p; p = p->parent_)
        f = placed(*p).Compose(f);
    return f;
}

Vec3f SceneNode::WorldPosition() const {
    return LocalToWorld().origin.ToFloat();
}

Vec3f SceneNode::WorldUp() const {
    return UnitFloat(LocalToWorld().axis[1]);
}

Vec3f SceneNode::WorldDirection() const {
    return UnitFloat(LocalToWorld().axis[2]);
}

Vec3f SceneNode::WorldToLocal(Vec3f v, int w) const {
    const Frame inverse = LocalToWorld().Inverse();
    return (w == 0 ? inverse.ApplyDirection(Vec3d(v)) : inverse.ApplyPoint(Vec3d(v))).ToFloat();
}

void SceneNode::RotateAboutWorldAxes(float rx, float ry, float rz) {
    // World axes expressed in the parent's frame, where Direction and Up live.
    const Frame toParent = parent_ ? parent_->LocalToWorld().Inverse() : Frame{};
    const auto turn = [&](Vec3d worldAxis, float degrees) {
        if (degrees != 0.0f) TurnAbout(toParent.ApplyDirection(worldAxis), degrees);
    };
    turn({0, 0, 1}, rz);
    turn({0, 1, 0}, ry);
    turn({1, 0, 0}, rx);
}

void SceneNode::EnableSphereBatch() {
    if (!spheres_) spheres_ = std::make_unique<SphereBatch>(*this);
}

void SceneNode::EnableLineBatch() {
    if (!lines_) lines_ = std::make_unique<LineBatch>(*this);
}

} // namespace scene
