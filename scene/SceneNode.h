#pragma once

#include "scene/Material.h"
#include "scene/SceneTypes.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace scene {

class Scene;
class SphereBatch;
class LineBatch;

enum class NodeKind {
    Group,
    Cube,
    Cylinder,
    Annulus,
    Sphere,
    Dodecahedron,
    Polygon,
    RevolutionSolid,
    Light,
    Camera,
};

// Shape parameters; each kind reads the ones that belong to it.
struct ShapeParams {
    Vec3f CubeSize{1, 1, 1};
    float BottomRadius = 0.5f, TopRadius = 0.5f, Height = 1.0f;
    float BottomInnerRadius = 0.3f, TopInnerRadius = 0.3f;
    float Radius = 0.5f;
    int Slices = 16, Stacks = 16;
    std::vector<Vec2f> Nodes; // polygon outline, or revolution profile (radius, height)
};

struct LightParams {
    Color4f Ambient{0, 0, 0, 1};
    Color4f Diffuse{1, 1, 1, 1};
    Color4f Specular{1, 1, 1, 1};
    float ConstAttenuation = 1, LinearAttenuation = 0, QuadraticAttenuation = 0;
    bool Shining = true;
};

struct CameraParams {
    const class SceneNode* TargetObject = nullptr;
    float FocalLength = 50;
    float SceneScale = 1; // 0 is taken as 1
    float NearPlaneBias = 1;
    float DepthOfView = 100;
    bool FarPlaneAtInfinity = false;
};

// A node turned further about its Up, in a placement asked for without moving the node.
struct NodeTurn {
    const SceneNode* node = nullptr;
    double degrees = 0;
};

// One node of the scene tree. A point (x, y, z) of the node's local frame lies in
// the parent's frame at Position + x·sx·L + y·sy·Up + z·sz·Direction, where
// L = Up × Direction and (sx, sy, sz) = Scale. Every change marks the scene
// changed, so the views redraw.
//
// A group may also hold batched children: the reciprocal-lattice spheres or the
// diffracted-beam lines, stored contiguously because they can number hundreds
// of thousands. They are drawn and cleared with the node's other children.
class SceneNode {
public:
    SceneNode(std::string name, NodeKind kind);
    ~SceneNode();
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    const std::string& Name() const { return name_; }
    NodeKind Kind() const { return kind_; }
    SceneNode* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneNode>>& Children() const { return children_; }

    // Appends a new node of that kind with default fields and returns it.
    SceneNode& AddChild(NodeKind kind, std::string name = {});
    // Destroys every child with its subtree, and every batched child.
    void ClearChildren();

    Vec3f Position() const { return position_; }
    Vec3f Direction() const { return attitude_.direction; }
    Vec3f Up() const { return attitude_.up; }
    Vec3f Scale() const { return scale_; }
    void SetPosition(Vec3f p);
    void SetPositionX(float x);
    void SetPositionY(float y);
    void SetPositionZ(float z);
    void SetDirection(Vec3f d);
    void SetUp(Vec3f u);
    void SetScale(Vec3f s);

    float PitchAngle() const { return attitude_.pitch; }
    float TurnAngle() const { return attitude_.turn; }
    float RollAngle() const { return attitude_.roll; }
    const crystmath::Attitude& GetAttitude() const { return attitude_; }
    void SetAttitude(const crystmath::Attitude& attitude);
    // Each turns the node about its own axis (Up, Direction × Up, Direction) by
    // the difference from the stored angle, then stores the wrapped angle.
    void SetTurnAngle(float degrees);
    void SetPitchAngle(float degrees);
    void SetRollAngle(float degrees);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    const Material& GetMaterial() const { return material_; }
    Material& EditMaterial();
    const ShapeParams& Shape() const { return shape_; }
    ShapeParams& EditShape();
    const LightParams& Light() const { return light_; }
    LightParams& EditLight();
    const CameraParams& Camera() const { return camera_; }
    CameraParams& EditCamera();

    // Placement of the local frame in the parent's frame, and in the world.
    Frame LocalToParent() const;
    Frame LocalToWorld() const;
    // The placement in the world as it would be with each node of `turns` on the way to the
    // root (this one included) turned by its further angle, as SetTurnAngle would turn it.
    Frame LocalToWorld(std::span<const NodeTurn> turns) const;

    Vec3f WorldPosition() const;
    Vec3f WorldUp() const;
    Vec3f WorldDirection() const;
    // v in world coordinates expressed in the local frame: a point when w = 1,
    // a direction when w = 0. The node's scale is divided out.
    Vec3f WorldToLocal(Vec3f v, int w) const;
    // Turns the node about lines through its origin parallel to the world axes:
    // first z by rz, then y by ry, then x by rx (degrees, right-hand rule).
    void RotateAboutWorldAxes(float rx, float ry, float rz);

    // Batched children (see the class comment); null unless enabled.
    void EnableSphereBatch();
    void EnableLineBatch();
    SphereBatch* Spheres() { return spheres_.get(); }
    const SphereBatch* Spheres() const { return spheres_.get(); }
    LineBatch* Lines() { return lines_.get(); }
    const LineBatch* Lines() const { return lines_.get(); }

    // Marks the scene changed; used by the batches.
    void Changed() const;

private:
    friend class Scene;
    void Attach(Scene* scene);

    std::string name_;
    NodeKind kind_;
    Scene* scene_ = nullptr;
    SceneNode* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneNode>> children_;
    Vec3f position_{0, 0, 0};
    crystmath::Attitude attitude_;
    Vec3f scale_{1, 1, 1};
    bool visible_ = true;
    Material material_;
    ShapeParams shape_;
    LightParams light_;
    CameraParams camera_;
    std::unique_ptr<SphereBatch> spheres_;
    std::unique_ptr<LineBatch> lines_;
};

} // namespace scene
