/*
 * Checks that triangulating a polygon covers exactly its area with counter-clockwise triangles,
 * whichever way the outline runs. The triangles come back as indices into the outline, so each
 * test looks the corners up and sums the signed areas. A positive sign for every triangle together
 * with the right total shows that nothing is turned over, flat or left out.
 */
#include "render/PolygonTriangulation.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using render::TriangulatePolygon;
using scene::Vec2f;

// Positive when a, b, c run counter-clockwise, zero when they lie on one line. Widened to double
// before subtracting, to keep the rounding below the tolerances used here.
double TwiceArea(Vec2f a, Vec2f b, Vec2f c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// The shoelace sum, with the last point joined to the first. Its sign depends on the direction of
// the outline, so the absolute value is taken; the comb gives 5 + 3 × 2 = 11.
double OutlineArea(const std::vector<Vec2f>& outline) {
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2f a = outline[i], b = outline[(i + 1) % outline.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(0.5 * twice);
}

// The support arm of the beam stop: concave, clockwise.
const std::vector<Vec2f> kSupport = {{0, 0},       {0.2f, 0.6f}, {0.4f, 1},  {0.7f, 1.4f}, {1, 1.67f},
                                     {1.5f, 1.9f}, {2, 2},       {8.5f, 2},  {8.5f, 1},    {4, 1.1f},
                                     {2, 1.2f},    {1, 1.1f},    {0.75f, 1}, {0.5f, 0.7f}, {0.3f, 0}};

struct Case {
    const char* name;
    std::vector<Vec2f> outline;
};

std::vector<Case> Cases() {
    std::vector<Vec2f> reversed(kSupport.rbegin(), kSupport.rend());
    return {
        {"beam-stop support", kSupport},
        {"the same counter-clockwise", reversed},
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"comb",
         {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
    };
}

TEST(PolygonTriangulationTest, TrianglesCoverTheOutlineCounterClockwise) {
    for (const Case& c : Cases()) {
        const auto triangles = TriangulatePolygon(c.outline);
        // A simple polygon of n corners splits into n - 2 triangles, so the comb's 12 give 10.
        EXPECT_EQ(triangles.size(), c.outline.size() - 2) << c.name;
        double area = 0;
        for (const auto& t : triangles) {
            const double twice = TwiceArea(c.outline[t[0]], c.outline[t[1]], c.outline[t[2]]);
            EXPECT_GT(twice, 0) << c.name;
            area += 0.5 * twice;
        }
        EXPECT_NEAR(area, OutlineArea(c.outline), 1e-6) << c.name;
    }
}

TEST(PolygonTriangulationTest, StraightCornersAddNoFlatTriangles) {
    // A square with an extra point half-way along one side.
    const std::vector<Vec2f> outline = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
    double area = 0;
    for (const auto& t : TriangulatePolygon(outline)) {
        const double twice = TwiceArea(outline[t[0]], outline[t[1]], outline[t[2]]);
        // The triangle of the first three points would have zero area and fail here.
        EXPECT_GT(twice, 0);
        area += 0.5 * twice;
    }
    EXPECT_NEAR(area, 4, 1e-9);
}

TEST(PolygonTriangulationTest, FewerThanThreePointsGiveNothing) {
    EXPECT_TRUE(TriangulatePolygon({}).empty());
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}}).empty());
}

} // namespace
