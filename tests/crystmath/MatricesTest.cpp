/*
 * Checks the vector and 3×3 matrix helpers: lengths and angles, access by column, products and
 * inversion. Inputs without an answer are covered too, and they end in different ways: NaN from
 * the vector functions, an exception for a bad column number, and an untouched destination for a
 * singular matrix.
 */
#include "crystmath/Matrices.h"

#include "support/Expectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace crystmath;

namespace {

using testsupport::ExpectMatNear;

TEST(Vectors, LengthNormalizeAndScaleInPlace) {
    EXPECT_EQ(VecLength({3, 4, 0}), 5.0);
    const Vec3 n = VecNormalize({3, 4, 0});
    EXPECT_NEAR(n.x, 0.6, 1e-15);
    EXPECT_NEAR(n.y, 0.8, 1e-15);
    EXPECT_EQ(n.z, 0.0);
    Vec3 v = MakeVec3(1, 2, 3);
    v = VecScale(v, 2);
    EXPECT_EQ(v, (Vec3{2, 4, 6}));
    // A zero vector is divided by its zero length, so callers get NaN in all three parts rather
    // than an exception.
    const Vec3 zero = VecNormalize({0, 0, 0});
    EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.y) && std::isnan(zero.z));
}

TEST(Vectors, VertexAngle) {
    // The vertex is the middle argument; the angle lies between the rays to the other two points.
    const Vec3 o{0, 0, 0};
    EXPECT_EQ(VertexAngle({1, 0, 0}, o, {0, 1, 0}), 90.0);
    EXPECT_NEAR(VertexAngle({1, 0, 0}, o, {-1, 0, 0}), 180.0, 1e-12);
    EXPECT_EQ(VertexAngle({1, 0, 0}, o, {2, 0, 0}), 0.0);
    EXPECT_NEAR(VertexAngle({1, 0, 0}, o, {1, 1, 0}), 45.0, 1e-12);
    // Nearly parallel rays whose cosine rounds past ±1 still give 0 and 180, not NaN.
    const Vec3 a{0.1, 0.2, 0.7}, c{0.3, 0.6, 2.1};
    EXPECT_NEAR(VertexAngle(a, o, c), 0.0, 1e-6);
    EXPECT_NEAR(VertexAngle(a, o, {-0.3, -0.6, -2.1}), 180.0, 1e-6);
    // A ray of zero length has no direction, hence no angle.
    EXPECT_TRUE(std::isnan(VertexAngle(o, o, {1, 0, 0})));
}

TEST(Matrices, ColumnsAndProducts) {
    // Values are given row by row, so column 2 is 2, 5, 8. Columns are numbered 1 to 3, and both 0
    // and 4 throw below.
    Mat3 m = MakeMat3(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(MatColumn(m, 2), (Vec3{2, 5, 8}));
    SetMatColumn({10, 11, 12}, m, 3);
    EXPECT_EQ(m, MakeMat3(1, 2, 10, 4, 5, 11, 7, 8, 12));
    EXPECT_EQ(MatTimesVec(IdentityMatrix, {1.5, -2, 3}), (Vec3{1.5, -2, 3}));
    EXPECT_THROW(MatColumn(m, 0), std::out_of_range);
    EXPECT_THROW(SetMatColumn({}, m, 4), std::out_of_range);
}

TEST(Matrices, Inversion) {
    const struct {
        Mat3 m, inverse;
    } cases[] = {
        {IdentityMatrix, IdentityMatrix},
        {MakeMat3(2, 0, 0, 0, 4, 0, 0, 0, 8), MakeMat3(0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125)},
        // Needs the row exchange: the first pivot is zero.
        {MakeMat3(0, 1, 0, 1, 0, 0, 0, 0, 1), MakeMat3(0, 1, 0, 1, 0, 0, 0, 0, 1)},
    };
    for (const auto& c : cases) {
        Mat3 dest;
        MatInvert(c.m, dest);
        ExpectMatNear(dest, c.inverse, 1e-15);
    }
    // A matrix with no symmetry or zeros to hide a swapped index; its product with the inverse is
    // built column by column and must be the identity.
    const Mat3 m = MakeMat3(2, -1, 0.5, 1, 3, -2, 0.25, 4, 1);
    Mat3 inv;
    MatInvert(m, inv);
    Mat3 product;
    for (std::uint8_t j = 1; j <= 3; ++j)
        SetMatColumn(MatTimesVec(m, MatColumn(inv, j)), product, j);
    ExpectMatNear(product, IdentityMatrix, 1e-14);
}

TEST(Matrices, SingularInversionLeavesTheDestination) {
    const Mat3 before = MakeMat3(9, 8, 7, 6, 5, 4, 3, 2, 1);
    Mat3 dest = before;
    // The middle column is zero, so the determinant is 0 and there is no inverse. MatInvert
    // reports this by no exception: a caller can tell only from the unchanged destination.
    MatInvert(MakeMat3(1, 0, 3, 4, 0, 6, 7, 0, 9), dest);
    EXPECT_EQ(dest, before);
}

} // namespace
