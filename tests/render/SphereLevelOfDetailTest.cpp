#include "render/SphereLevelOfDetail.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using render::ClassifySpheres;
using render::SphereDrawLists;
using render::SphereViewVolume;
using scene::Vec3f;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A 200 × 100 pixel view, 1000 pixels per unit at unit distance, looking down
// −z from the origin of the batch's frame.
SphereViewVolume View(double far = 1000) {
    SphereViewVolume v;
    v.PixelsPerUnit = 1000;
    v.HalfWidth = 100;
    v.HalfHeight = 50;
    v.Near = 1;
    v.Far = far;
    return v;
}

// ClassifySpheres over arrays written out in place.
void Classify(const std::vector<Vec3f>& centres, const std::vector<float>& radii,
              const std::vector<std::uint8_t>& hidden, const SphereViewVolume& view, SphereDrawLists& lists) {
    ClassifySpheres(centres, radii, hidden, view, lists);
}

// How one sphere is drawn: 1 … 4 for a point that many pixels wide, 0 for the
// mesh, −1 when it is left out.
int HowDrawn(Vec3f centre, float radius, const SphereViewVolume& view = View()) {
    SphereDrawLists lists;
    Classify({centre}, {radius}, {}, view, lists);
    for (std::size_t d = 0; d < lists.Points.size(); ++d)
        if (!lists.Points[d].empty()) return static_cast<int>(d) + 1;
    return lists.Meshes.empty() ? -1 : 0;
}

TEST(SphereLevelOfDetailTest, PointWidthIsTheProjectedDiameterRounded) {
    struct Case {
        double projectedRadius; // pixels; 1.25 is a tie, rounded to the even 2
        int drawn;
    };
    for (const Case c : {Case{0.0, 1}, Case{0.3, 1}, Case{0.74, 1}, Case{0.76, 2}, Case{1.25, 2},
                         Case{1.5, 3}, Case{1.8, 4}, Case{1.99, 4}, Case{2.02, 0}, Case{40, 0}}) {
        // At a depth of 100 units a radius r is r · 10 pixels.
        EXPECT_EQ(HowDrawn({0, 0, -100}, static_cast<float>(c.projectedRadius / 10), View()), c.drawn)
            << c.projectedRadius;
    }
}

TEST(SphereLevelOfDetailTest, ScaleOfTheBatchFrameGrowsTheRadius) {
    SphereViewVolume view = View();
    for (int i = 0; i < 3; ++i)
        view.ModelView(i, i) = 2;
    // 0.09 units doubled, at a depth of 100: 1.8 pixels of radius.
    EXPECT_EQ(HowDrawn({0, 0, -50}, 0.09f, view), 4);
    EXPECT_EQ(HowDrawn({0, 0, -50}, 0.11f, view), 0);
}

TEST(SphereLevelOfDetailTest, SpheresOutsideTheViewAreLeftOut) {
    struct Case {
        Vec3f centre;
        float radius;
        int drawn;
    };
    // At a depth of 10 the view spans ±1 unit across and ±0.5 up and down.
    for (const Case c :
         {Case{{0.99f, 0, -10}, 0.001f, 1}, Case{{1.02f, 0, -10}, 0.001f, -1},
          Case{{1.02f, 0, -10}, 0.05f, 0}, Case{{0, -0.51f, -10}, 0.001f, -1},
          Case{{0, -0.49f, -10}, 0.001f, 1}, Case{{0, 0, 5}, 1, -1}, Case{{0, 0, -0.5f}, 0.4f, -1},
          Case{{0, 0, -0.5f}, 0.6f, 0}, Case{{0, 0, -1001}, 3, 0}, Case{{0, 0, -1003}, 2, -1}}) {
        EXPECT_EQ(HowDrawn(c.centre, c.radius), c.drawn)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
    }
}

TEST(SphereLevelOfDetailTest, FarPlaneAtInfinityKeepsDistantSpheres) {
    EXPECT_EQ(HowDrawn({0, 0, -1e6f}, 1, View(std::numeric_limits<double>::infinity())), 1);
}

TEST(SphereLevelOfDetailTest, NotANumberLeavesTheSphereOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(HowDrawn({nan, 0, -10}, 0.01f), -1);
    EXPECT_EQ(HowDrawn({0, 0, -10}, nan), -1);
    SphereViewVolume view = View();
    view.ModelView(0, 0) = nan;
    EXPECT_EQ(HowDrawn({0, 0, -10}, 0.01f, view), -1);
}

TEST(SphereLevelOfDetailTest, ListsKeepTheBatchOrderAndStartAfresh) {
    SphereDrawLists lists;
    lists.Meshes = {7, 8};
    Classify({{0, 0, -100}, {0, 0, -1}, {0, 0, 50}, {0.1f, 0, -100}, {0, 0, -2}},
             {0.01f, 0.1f, 1, 0.01f, 0.1f}, {}, View(), lists);
    EXPECT_THAT(lists.Points[0], ElementsAre(0, 3));
    EXPECT_THAT(lists.Meshes, ElementsAre(1, 4));
    for (std::size_t d = 1; d < lists.Points.size(); ++d)
        EXPECT_THAT(lists.Points[d], IsEmpty());
}

TEST(SphereLevelOfDetailTest, HiddenSpheresAreLeftOut) {
    SphereDrawLists lists;
    Classify({{0, 0, -100}, {0, 0, -1}, {0.1f, 0, -100}, {0, 0, -2}}, {0.01f, 0.1f, 0.01f, 0.1f},
             {0, 1, 1, 0}, View(), lists);
    EXPECT_THAT(lists.Points[0], ElementsAre(0));
    EXPECT_THAT(lists.Meshes, ElementsAre(3));
}

TEST(SphereLevelOfDetailTest, OfPointsSharingACellOnlyTheNearestIsListed) {
    // At a depth of 100 a unit is 10 pixels; the first point lies on the pixel corner (100, 50).
    struct Case {
        const char* what;
        float secondX, secondDepth; // the second point's x (units) and depth
        bool multisampled;
        std::vector<std::uint32_t> listed;
    };
    const Case cases[] = {
        {"nearer, same half pixel", 0.01f, 99, false, {1}},
        {"farther, same half pixel", 0.01f, 101, false, {0}},
        {"as near: the first", 0.01f, 100, false, {0}},
        {"next half pixel", 0.06f, 99, false, {0, 1}},
        {"same quarter pixel", 0.01f, 99, true, {1}},
        {"same half pixel but not the same quarter", 0.02f, 99, true, {0, 1}},
    };
    for (const Case& c : cases) {
        SphereViewVolume view = View();
        view.Multisampled = c.multisampled;
        SphereDrawLists lists;
        Classify({{0, 0, -100}, {c.secondX, 0, -c.secondDepth}}, {0.01f, 0.01f}, {}, view, lists);
        EXPECT_EQ(lists.Points[0], c.listed) << c.what;
    }

    // Points of another width and meshes in the same place are all listed.
    SphereDrawLists lists;
    Classify({{0, 0, -100}, {0, 0, -90}, {0, 0, -95}, {0, 0, -80}}, {0.01f, 0.1f, 0.01f, 1}, {}, View(),
             lists);
    EXPECT_THAT(lists.Points[0], ElementsAre(2));
    EXPECT_THAT(lists.Points[1], ElementsAre(1));
    EXPECT_THAT(lists.Meshes, ElementsAre(3));
}

} // namespace
