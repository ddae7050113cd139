/*
 * Pins down the rotation conventions of scene nodes, the conversion between world and local
 * coordinates, and how changes are announced. Angle setters turn a node by the difference from a
 * stored, wrapped angle, whereas turning about the world axes leaves the stored angles alone.
 * Vectors are compared within a tolerance after a rotation and exactly where nothing may have
 * moved.
 */
#include "scene/Scene.h"
#include "scene/SceneBatches.h"

#include "support/Expectations.h"

#include <gtest/gtest.h>

using namespace scene;

namespace {

using testsupport::ExpectNear;

TEST(WrapDegrees, BringsAnglesIntoPlusMinus180KeepingBothEnds) {
    const struct {
        // One full turn is taken off 540 to give 180, which stays as it is; -540 likewise ends at
        // -180, so the sign of a half turn survives.
        float in, out;
    } cases[] = {{190, -170}, {-190, 170},  {540, 180}, {-540, -180},
                 {180, 180},  {-180, -180}, {30, 30},   {720, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(WrapDegrees(c.in), c.out) << c.in;
}

TEST(SceneNode, TurnAngleTurnsByTheDifferenceAndStoresTheWrappedAngle) {
    Scene scene;
    SceneNode& n = scene.Root().AddChild(NodeKind::Cube, "n");
    // The node turns by the full 200 degrees from 0, while the stored angle becomes 200 - 360 =
    // -160.
    n.SetTurnAngle(200);
    EXPECT_EQ(n.TurnAngle(), -160.0f);
    const Vec3f direction = n.Direction();
    ExpectNear(direction, {std::sin(200.0f * 3.14159265f / 180), 0, std::cos(200.0f * 3.14159265f / 180)});
    n.SetTurnAngle(-160); // equal to the stored angle: nothing happens
    EXPECT_EQ(n.Direction(), direction);

    SceneNode& m = scene.Root().AddChild(NodeKind::Cube, "m");
    m.SetTurnAngle(-180);
    const Vec3f before = m.Direction();
    // The stored angles differ by 360, so the node does turn, and rounding makes an exact
    // comparison with the old direction unsuitable.
    m.SetTurnAngle(180); // a full turn
    EXPECT_EQ(m.TurnAngle(), 180.0f);
    ExpectNear(m.Direction(), before);
}

TEST(SceneNode, PitchAndRollTurnAboutTheirOwnAxes) {
    Scene scene;
    SceneNode& n = scene.Root().AddChild(NodeKind::Cube, "n");
    n.SetPitchAngle(90); // +z towards +y, +y towards -z
    ExpectNear(n.Direction(), {0, 1, 0});
    ExpectNear(n.Up(), {0, 0, -1});
    SceneNode& r = scene.Root().AddChild(NodeKind::Cube, "r");
    r.SetRollAngle(90); // +y towards -x
    ExpectNear(r.Up(), {-1, 0, 0});
}

TEST(SceneNode, PitchThenTurnDiffersFromTurnThenPitch) {
    Scene scene;
    SceneNode& a = scene.Root().AddChild(NodeKind::Cube, "a");
    SceneNode& b = scene.Root().AddChild(NodeKind::Cube, "b");
    a.SetPitchAngle(30);
    a.SetTurnAngle(40);
    b.SetTurnAngle(40);
    b.SetPitchAngle(30);
    const Vec3f da = a.Direction(), db = b.Direction();
    // Each angle turns about the node's own axes as they stand at that moment. If turning used the
    // parent's y axis instead, both orders would give the same direction and the sum would be
    // about 0.
    EXPECT_GT(std::fabs(da.x - db.x) + std::fabs(da.y - db.y) + std::fabs(da.z - db.z), 0.05f);
}

TEST(SceneNode, RotateAboutWorldAxesTurnsTheSubtreeAboutTheOrigin) {
    const struct {
        float rx, ry, rz;
        // A positive rx takes +z to -y, the opposite sense to a positive pitch angle, which takes
        // +z to +y. The point lies on the z axis, so rz leaves it in place.
        Vec3f expected;
    } cases[] = {{0, 90, 0, {1, 0, 0}}, {90, 0, 0, {0, -1, 0}}, {0, 0, 90, {0, 0, 1}}};
    for (const auto& c : cases) {
        // A new scene for each case keeps the rotations from adding up.
        Scene scene;
        SceneNode& pivot = scene.Root().AddChild(NodeKind::Group, "pivot");
        SceneNode& point = pivot.AddChild(NodeKind::Cube, "point");
        point.SetPosition({0, 0, 1});
        pivot.RotateAboutWorldAxes(c.rx, c.ry, c.rz);
        ExpectNear(point.WorldPosition(), c.expected);
        EXPECT_EQ(pivot.Position(), (Vec3f{0, 0, 0}));
        EXPECT_EQ(pivot.TurnAngle(), 0.0f); // stored angles untouched
    }
}

TEST(SceneNode, WorldToLocalInvertsPlacementAndDividesOutScale) {
    Scene scene;
    SceneNode& pivot = scene.Root().AddChild(NodeKind::Group, "pivot");
    SceneNode& child = pivot.AddChild(NodeKind::Group, "child");
    child.SetPosition({-5, 0, 0});
    child.SetScale({2, 2, 2});
    // The last argument is 1 for a point and 0 for a direction. As a point, x is (-3 + 5) / 2 = 1;
    // as a direction the position is left out and x is -3 / 2 = -1.5.
    ExpectNear(child.WorldToLocal({-3, 4, 0}, 1), {1, 2, 0});
    ExpectNear(child.WorldToLocal({-3, 4, 0}, 0), {-1.5f, 2, 0});

    pivot.RotateAboutWorldAxes(0, 90, 0);
    // A point at world (1, 0, 0) lies on the pivot's local +z after the turn.
    SceneNode& unscaled = pivot.AddChild(NodeKind::Group, "unscaled");
    ExpectNear(unscaled.WorldToLocal({1, 0, 0}, 1), {0, 0, 1});
    ExpectNear(unscaled.WorldToLocal({1, 0, 0}, 0), {0, 0, 1});
    // World queries and their inverse agree for a scaled, turned node.
    const Vec3f local = child.WorldToLocal(child.WorldPosition(), 1);
    ExpectNear(local, {0, 0, 0});
    // The world axes come back with length one although the node is scaled by 2.
    ExpectNear(child.WorldUp(), {0, 1, 0});
    ExpectNear(child.WorldDirection(), {1, 0, 0});
}

TEST(Scene, ChangesAreCoalescedUntilTaken) {
    Scene scene;
    int calls = 0;
    scene.AddChangeListener([&] { ++calls; });
    // Clears whatever is pending from building the scene, so that the next change calls the
    // listener.
    scene.TakeChanges();
    SceneNode& n = scene.Root().AddChild(NodeKind::Cube, "n");
    n.SetPosition({1, 2, 3});
    n.SetVisible(false);
    EXPECT_EQ(calls, 1);
    // Taking the changes also re-arms the listener, which is why the batch work below brings
    // exactly one more call.
    EXPECT_TRUE(scene.TakeChanges());
    EXPECT_FALSE(scene.TakeChanges());
    n.EnableSphereBatch();
    const std::vector<Vec3f> centres{{0, 0, 0}};
    const std::vector<float> radii{0.1f};
    n.Spheres()->Show(
        centres, radii,
        [](std::size_t) {
            return Color4f{1, 0, 0, 1};
        },
        [](std::size_t) { return false; });
    EXPECT_EQ(calls, 2);
}

TEST(SceneNode, ClearChildrenRemovesNodesAndBatches) {
    Scene scene;
    SceneNode& holder = scene.Root().AddChild(NodeKind::Group, "holder");
    holder.EnableSphereBatch();
    holder.EnableLineBatch();
    holder.AddChild(NodeKind::Cube, "cube");
    // The batch reads centres and radii in place, so both vectors have to outlive its use.
    const std::vector<Vec3f> centres{{1, 0, 0}};
    const std::vector<float> radii{0.1f};
    holder.Spheres()->Show(
        centres, radii, [](std::size_t) { return Color4f{}; }, [](std::size_t) { return false; });
    ASSERT_EQ(holder.Spheres()->Size(), 1u);
    holder.Lines()->Add({{0, 0, 0}, {1, 1, 1}, {}, 2});
    holder.ClearChildren();
    EXPECT_TRUE(holder.Children().empty());
    // Clearing empties the batches but leaves them enabled, so these pointers can still be used.
    EXPECT_EQ(holder.Spheres()->Size(), 0u);
    EXPECT_EQ(holder.Lines()->Size(), 0u);
}

} // namespace
