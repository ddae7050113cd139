#include "scene/SceneBatches.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace scene;

namespace {

const Color4f Red{1, 0, 0, 1};

// The batch reads centres and radii where their owner keeps them, as the owner
// refills them, and never reaches past what the owner holds.
TEST(SphereBatch, ReadsCentresAndRadiiInPlaceAndNeverPastTheirEnd) {
    Scene scene;
    SceneNode& holder = scene.Root().AddChild(NodeKind::Group, "holder");
    holder.EnableSphereBatch();
    SphereBatch& spheres = *holder.Spheres();
    std::vector<Vec3f> centres{{1, 0, 0}, {2, 0, 0}};
    std::vector<float> radii{0.1f, 0.2f};
    spheres.Show(
        centres, radii, [](std::size_t) { return Red; }, [](std::size_t i) { return i == 1; });
    ASSERT_EQ(spheres.Size(), 2u);
    EXPECT_EQ(spheres.Radius(1), 0.2f);
    EXPECT_FALSE(spheres.Hidden(0));
    EXPECT_TRUE(spheres.Hidden(1));

    centres[0] = {5, 0, 0};
    EXPECT_EQ(spheres.Position(0), (Vec3f{5, 0, 0}));
    EXPECT_EQ(spheres.Positions().data(), centres.data());

    // An owner that empties its arrays to refill them leaves no sphere behind.
    centres.clear();
    radii.clear();
    EXPECT_EQ(spheres.Size(), 0u);
    EXPECT_TRUE(spheres.Positions().empty());
    EXPECT_TRUE(spheres.Radii().empty());

    // More points than colours: only those with a colour count until the next Show.
    centres = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    radii = {0.3f, 0.3f, 0.3f};
    EXPECT_EQ(spheres.Size(), 2u);
    EXPECT_EQ(spheres.Radii().size(), 2u);
}

TEST(SphereBatch, AShowReplacesEveryColourAndFlagAndTellsTheRenderer) {
    Scene scene;
    SceneNode& holder = scene.Root().AddChild(NodeKind::Group, "holder");
    holder.EnableSphereBatch();
    SphereBatch& spheres = *holder.Spheres();
    const std::vector<Vec3f> many{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, few{{4, 0, 0}};
    const std::vector<float> manyRadii{0.1f, 0.1f, 0.1f}, fewRadii{0.2f};
    spheres.Show(
        many, manyRadii, [](std::size_t) { return Red; }, [](std::size_t) { return true; });
    const std::uint64_t geometry = spheres.GeometryRevision(), colours = spheres.ColourRevision();

    const Color4f blue{0, 0, 1, 1};
    spheres.Show(
        few, fewRadii, [&](std::size_t) { return blue; }, [](std::size_t) { return false; });
    ASSERT_EQ(spheres.Size(), 1u);
    EXPECT_EQ(spheres.Diffuses(), std::vector<Color4f>{blue});
    EXPECT_EQ(spheres.HiddenFlags(), std::vector<std::uint8_t>{0});
    EXPECT_EQ(spheres.Position(0), (Vec3f{4, 0, 0}));
    EXPECT_GT(spheres.GeometryRevision(), geometry);
    EXPECT_GT(spheres.ColourRevision(), colours);

    spheres.Clear();
    EXPECT_EQ(spheres.Size(), 0u);
    EXPECT_TRUE(spheres.Positions().empty());
}

} // namespace
