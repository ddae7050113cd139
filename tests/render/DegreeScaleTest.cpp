#include "render/DegreeScale.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace {

using render::DegreeScale;

class DegreeScaleTest : public ::testing::Test {
protected:
    // Is there ink at this angle (degrees, clockwise from the right) and radius
    // (fraction of half the width)?
    bool Ink(double degrees, double radius) const {
        const double a = degrees * std::numbers::pi / 180, half = 0.5 * image.width();
        const QColor c = image.pixelColor(static_cast<int>(half + radius * half * std::cos(a)),
                                          static_cast<int>(half + radius * half * std::sin(a)));
        return qGray(c.rgb()) < 100;
    }
    // The angle (degrees) that the number next to a long tick spans.
    double NumberSpan(int degrees) const {
        double first = 1e9, last = -1e9;
        for (double d = degrees - 5; d <= degrees + 5; d += 0.1)
            for (double r = DegreeScale::kNumberRadius - 0.04; r <= DegreeScale::kNumberRadius + 0.04;
                 r += 0.005)
                if (Ink(d, r)) first = std::min(first, d), last = std::max(last, d);
        return last - first;
    }

    const QImage image = DegreeScale::Image();
};

TEST_F(DegreeScaleTest, IsSquareOnAnOliveGround) {
    EXPECT_EQ(image.size(), QSize(601, 601));
    for (QPoint corner : {QPoint(0, 0), QPoint(600, 0), QPoint(0, 600), QPoint(600, 600), QPoint(300, 300)})
        EXPECT_EQ(image.pixelColor(corner), QColor(202, 202, 52)) << corner.x() << ", " << corner.y();
}

TEST_F(DegreeScaleTest, TicksEveryFiveDegreesLongerEveryTen) {
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const bool longTick = degrees % 10 == 0;
        EXPECT_TRUE(Ink(degrees, 0.97)) << degrees;
        EXPECT_EQ(Ink(degrees, 0.89), longTick) << degrees;
        EXPECT_FALSE(Ink(degrees + 2.5, 0.97)) << degrees + 2.5;
    }
}

TEST_F(DegreeScaleTest, NumbersGrowClockwiseFromTheRight) {
    // "0" is one digit wide, "10" … "90" below the right-hand edge two digits,
    // "270" … "350" above it three.
    const double zero = NumberSpan(0);
    EXPECT_GT(zero, 1);
    for (int degrees : {10, 30, 50, 90})
        EXPECT_GT(NumberSpan(degrees), 1.4 * zero) << degrees;
    for (int degrees : {10, 30, 50, 90})
        EXPECT_GT(NumberSpan(360 - degrees), 1.25 * NumberSpan(degrees)) << 360 - degrees;
}

} // namespace
