/*
 * Checks the numbers a CellGeometry derives when it is constructed from three edges and three
 * angles in degrees: volume, reciprocal cell, the matrices to and from Cartesian axes, and
 * d-spacings. Known cells are compared with closed formulas, and a triclinic cell is checked
 * against itself by inverting it twice. The rest covers the limits, such as index 0 0 0 and
 * impossible angles, and the two methods that take vectors in either cell or Cartesian
 * coordinates.
 */
#include "crystmath/CellGeometry.h"
#include "crystmath/DegreeTrig.h"

#include "support/Expectations.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace crystmath;

namespace {

using testsupport::ExpectMatNear;

// One cell and the values expected from it. The struct sits in an unnamed namespace, so another
// test file may have its own CellCase with other fields.
struct CellCase {
    const char* name;
    double a, b, c, alpha, beta, gamma;
    double volume, aStar, bStar, cStar, alphaStar, betaStar, gammaStar;
    Mat3 cellToCartesian;
    // Spacing of the (1 0 0) planes, which is 1 / aStar and equals a only where a is perpendicular
    // to b and c.
    double d100;
};

TEST(CellGeometry, KnownCells) {
    const double s100 = SinDeg(100), c100 = CosDeg(100), s120 = SinDeg(120);
    // The expected values follow from the edges. Monoclinic: 5 × 6 × 7 = 210 times sin 100° is the
    // volume, and the reciprocal beta is 180 - 100 = 80. Hexagonal: b has x = 5 cos 120° = -2.5
    // and y = 5 sin 120°, which form the matrix's second column. The matrices are given row by
    // row, with the cell edges as columns.
    const CellCase cases[] = {
        {"cubic", 5, 5, 5, 90, 90, 90, 125, 0.2, 0.2, 0.2, 90, 90, 90, MakeMat3(5, 0, 0, 0, 5, 0, 0, 0, 5),
         5},
        {"monoclinic", 5, 6, 7, 90, 100, 90, 210 * s100, 1 / (5 * s100), 1.0 / 6, 1 / (7 * s100), 90, 80, 90,
         MakeMat3(5, 0, 7 * c100, 0, 6, 0, 0, 0, 7 * s100), 5 * s100},
        {"hexagonal", 5, 5, 7, 90, 90, 120, 175 * s120, 1 / (5 * s120), 1 / (5 * s120), 1.0 / 7, 90, 90, 60,
         MakeMat3(5, -2.5, 0, 0, 5 * s120, 0, 0, 0, 7), 5 * s120},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const CellGeometry cell({k.a, k.b, k.c, k.alpha, k.beta, k.gamma});
        EXPECT_NEAR(cell.volume, k.volume, 1e-10);
        EXPECT_NEAR(cell.reciprocal.a, k.aStar, 1e-13);
        EXPECT_NEAR(cell.reciprocal.b, k.bStar, 1e-13);
        EXPECT_NEAR(cell.reciprocal.c, k.cStar, 1e-13);
        EXPECT_NEAR(cell.reciprocal.alpha, k.alphaStar, 1e-10);
        EXPECT_NEAR(cell.reciprocal.beta, k.betaStar, 1e-10);
        EXPECT_NEAR(cell.reciprocal.gamma, k.gammaStar, 1e-10);
        ExpectMatNear(cell.cellToCartesian, k.cellToCartesian, 1e-12);
        EXPECT_NEAR(cell.DSpacing(1, 0, 0), k.d100, 1e-12);
        // The orientation equals the Cartesian-to-cell matrix, the inverse of the orthogonalisation.
        ExpectMatNear(cell.orientation, cell.cartesianToCell, 1e-12);
        // Multiplies the two matrices one column at a time; column numbers start at 1.
        Mat3 product;
        for (std::uint8_t j = 1; j <= 3; ++j)
            SetMatColumn(MatTimesVec(cell.cellToCartesian, MatColumn(cell.cartesianToCell, j)), product, j);
        ExpectMatNear(product, IdentityMatrix, 1e-12);
    }
    const CellGeometry cubic({5, 5, 5, 90, 90, 90});
    EXPECT_NEAR(cubic.DSpacing(1, 1, 1), 5 / std::sqrt(3.0), 1e-12);
    // Five-unit cubes have a volume of 125, so 1000 holds eight of them.
    EXPECT_NEAR(1000 / cubic.volume, 8, 1e-12);
}

// No angle is 90 here, so each reciprocal angle depends on all three direct ones and a mixed-up
// angle would show.
TEST(CellGeometry, ReciprocalOfTheReciprocalGivesTheDirectCellBack) {
    const CellGeometry direct({10, 12, 15, 80, 95, 100});
    const CellGeometry reciprocal(direct.reciprocal);
    EXPECT_NEAR(reciprocal.reciprocal.a, 10, 1e-10);
    EXPECT_NEAR(reciprocal.reciprocal.b, 12, 1e-10);
    EXPECT_NEAR(reciprocal.reciprocal.c, 15, 1e-10);
    EXPECT_NEAR(reciprocal.reciprocal.alpha, 80, 1e-9);
    EXPECT_NEAR(reciprocal.reciprocal.beta, 95, 1e-9);
    EXPECT_NEAR(reciprocal.reciprocal.gamma, 100, 1e-9);

    // d(hkl) of the direct cell is 1/|h·a* + k·b* + l·c*|, built from the reciprocal cell.
    for (int h = -3; h <= 3; ++h)
        for (int k = -3; k <= 3; ++k)
            for (int l = -3; l <= 3; ++l) {
                // The origin has no planes: its spacing is infinite, and a relative tolerance
                // would mean nothing.
                if (h == 0 && k == 0 && l == 0) continue;
                const double fromReciprocal = 1.0 / VecLength(reciprocal.ToCartesian(MakeVec3(h, k, l)));
                EXPECT_NEAR(direct.DSpacing(h, k, l), fromReciprocal, 1e-12 * fromReciprocal)
                    << h << " " << k << " " << l;
                // Compared exactly, since products of two indices do not change when all three
                // signs flip.
                EXPECT_EQ(direct.DSpacing(h, k, l), direct.DSpacing(-h, -k, -l));
            }
}

TEST(CellGeometry, OriginAndLargeIndicesAndImpossibleCells) {
    // The large index below is chosen for its square: 50000² = 2,500,000,000 is more than the
    // 2,147,483,647 a signed 32-bit integer holds.
    const CellGeometry cell({5, 5, 5, 90, 90, 90});
    EXPECT_TRUE(std::isinf(cell.DSpacing(0, 0, 0)));
    // Products that overflow 32 bits are formed in 64.
    EXPECT_NEAR(cell.DSpacing(50000, 0, 0), 5.0 / 50000, 1e-15);

    // Gamma 140 exceeds alpha + beta = 120, so no such corner exists and the squared volume comes
    // out negative. The constructor does not throw; NaN in the results is the sign callers have to
    // look for.
    const CellGeometry impossible({5, 5, 5, 60, 60, 140});
    EXPECT_TRUE(std::isnan(impossible.volume));
    EXPECT_TRUE(std::isnan(impossible.reciprocal.a));
}

TEST(CellGeometry, CellNormalizeLeavesTheDestinationForZeroLength) {
    const CellGeometry cell({5, 6, 7, 90, 100, 90});
    // Recognisable values, to show that a zero vector, which has no direction, leaves them alone.
    Vec3 dest{1, 2, 3};
    cell.CellNormalize({0, 0, 0}, Coordinates::Cell, dest);
    EXPECT_EQ(dest, (Vec3{1, 2, 3}));
    cell.CellNormalize({1, 0, 0}, Coordinates::Cell, dest); // metric length of a is 5
    EXPECT_NEAR(dest.x, 0.2, 1e-15);
    // As Cartesian coordinates the same call uses the ordinary length: √(9 + 16) = 5, so y becomes
    // 4 / 5.
    cell.CellNormalize({3, 4, 0}, Coordinates::Cartesian, dest);
    EXPECT_NEAR(dest.y, 0.8, 1e-15);
}

// Read in either kind of coordinates, the columns are perpendicular unit vectors in a
// right-handed set, the first along p and one along the normal of p and q: the third in
// cell coordinates, the second in Cartesian ones.
TEST(CellGeometry, OrientationMatrixColumnsArePerpendicularUnitVectorsFromPAndQ) {
    // An oblique cell, in which mistaking cell coordinates for Cartesian ones would spoil lengths
    // and angles.
    const CellGeometry cell({5, 6, 7, 80, 100, 110});
    const struct {
        const char* name;
        Coordinates coordinates;
        Vec3 p, q;
        std::uint8_t normalColumn;
    } cases[] = {
        {"cell, edges a and b", Coordinates::Cell, {1, 0, 0}, {0, 1, 0}, 3},
        {"cell, oblique", Coordinates::Cell, {1, 2, -1}, {0, 1, 3}, 3},
        {"Cartesian, x and y", Coordinates::Cartesian, {1, 0, 0}, {0, 1, 0}, 2},
        {"Cartesian, oblique", Coordinates::Cartesian, {1, 2, -1}, {0, 1, 3}, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Mat3 m;
        cell.OrientationMatrix(k.p, k.q, k.coordinates, m);
        // Brings both kinds of result onto Cartesian axes, where the plain dot and cross products
        // below are valid.
        const auto cartesian = [&](Vec3 v) {
            return k.coordinates == Coordinates::Cell ? cell.ToCartesian(v) : v;
        };
        const auto dot = [](Vec3 u, Vec3 v) { return u.x * v.x + u.y * v.y + u.z * v.z; };
        const auto cross = [](Vec3 u, Vec3 v) {
            return Vec3{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        };
        const Vec3 c1 = cartesian(MatColumn(m, 1)), c2 = cartesian(MatColumn(m, 2)),
                   c3 = cartesian(MatColumn(m, 3));
        for (const Vec3 c : {c1, c2, c3})
            EXPECT_NEAR(VecLength(c), 1, 1e-12);
        EXPECT_NEAR(dot(c1, c2), 0, 1e-12);
        EXPECT_NEAR(dot(c1, c3), 0, 1e-12);
        EXPECT_NEAR(dot(c2, c3), 0, 1e-12);
        // For perpendicular unit vectors the triple product is +1 in a right-handed set and -1 in
        // a left-handed one.
        EXPECT_NEAR(dot(cross(c1, c2), c3), 1, 1e-12);
        const Vec3 p = cartesian(k.p), q = cartesian(k.q);
        // Equality with the full length of p requires the same direction; a column pointing the
        // opposite way would give the negative length.
        EXPECT_NEAR(dot(c1, p), VecLength(p), 1e-12);
        const Vec3 normal = k.normalColumn == 3 ? c3 : c2;
        EXPECT_NEAR(dot(normal, p), 0, 1e-12);
        EXPECT_NEAR(dot(normal, q), 0, 1e-12);
    }
}

} // namespace
