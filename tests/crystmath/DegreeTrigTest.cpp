/*
 * Checks the trigonometric functions that work in degrees, and two in radians, at special
 * arguments, in the four quadrants and outside their domain. Some results must match exactly,
 * others within rounding.
 */
#include "crystmath/DegreeTrig.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace crystmath;

namespace {

struct AngleCase {
    const char* name;
    double (*fn)(double);
    double arg;
    double expected;
    // True where the result must equal the expected value to the last bit.
    bool exact;
};

TEST(DegreeTrig, InverseFunctionsAtTheirSpecialArguments) {
    const AngleCase cases[] = {
        {"ArcCosDeg(0)", ArcCosDeg, 0.0, 90.0, true},     {"ArcCosDeg(1)", ArcCosDeg, 1.0, 0.0, true},
        {"ArcCosDeg(-1)", ArcCosDeg, -1.0, 180.0, false}, {"ArcCosDeg(-0.5)", ArcCosDeg, -0.5, 120.0, false},
        {"ArcSinDeg(1)", ArcSinDeg, 1.0, 90.0, false},    {"ArcSinDeg(-1)", ArcSinDeg, -1.0, -90.0, false},
        {"ArcSinDeg(0.5)", ArcSinDeg, 0.5, 30.0, false},  {"SinDeg(30)", SinDeg, 30.0, 0.5, false},
        {"CosDeg(60)", CosDeg, 60.0, 0.5, false},         {"TanDeg(45)", TanDeg, 45.0, 1.0, false},
    };
    for (const auto& c : cases) {
        if (c.exact)
            EXPECT_EQ(c.fn(c.arg), c.expected) << c.name;
        else
            EXPECT_NEAR(c.fn(c.arg), c.expected, 1e-12) << c.name;
    }
    // The literal is the double nearest to π/2.
    EXPECT_EQ(ArcSinRad(1.0), 1.5707963267948966);
    EXPECT_EQ(ArcSinRad(-1.0), -1.5707963267948966);
    EXPECT_EQ(ArcCosRad(0.0), 1.5707963267948966);
}

TEST(DegreeTrig, ArcTanDegKeepsTheQuadrantUnfolded) {
    // The angle is that of y / x, plus 180 where x is negative: (-1, -1) gives 45 + 180 = 225, not
    // -135. With x = 0 the result is 90 whatever the sign of y.
    const struct {
        double y, x, expected;
    } cases[] = {
        {5, 0, 90}, {-5, 0, 90}, {0, 0, 90}, {1, 1, 45}, {1, -1, 135}, {-1, -1, 225}, {-1, 1, -45},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ArcTanDeg(c.y, c.x), c.expected, 1e-12) << c.y << ", " << c.x;
    EXPECT_EQ(ArcTanDeg(-5, 0), 90.0);
}

TEST(DegreeTrig, OutOfDomainGivesNaNAndTan90IsFinite) {
    EXPECT_TRUE(std::isnan(ArcSinDeg(1.5)));
    // Barely outside the domain, yet not pulled back to -1.
    EXPECT_TRUE(std::isnan(ArcCosDeg(-1.0000001)));
    // 90° in radians is rounded to a double just beside π/2, so the tangent is huge but finite.
    const double t = TanDeg(90.0);
    EXPECT_TRUE(std::isfinite(t));
    EXPECT_GT(std::fabs(t), 1e15);
}

} // namespace
