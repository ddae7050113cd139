/*
 * Checks UnitCell, whose numbers are filled in by Init from three edges and three angles in
 * degrees, so Init comes before any use in these tests. Volume, reciprocal cell and matrices are
 * read as plain fields and compared with closed formulas; DSpacing, ToCartesian and CellNormalize
 * are then tried on the cell so prepared. A triclinic cell inverted twice must return to itself,
 * and impossible angles must show as NaN.
 */
#include "crystmath/UnitCell.h"
#include "crystmath/DegreeTrig.h"

#include "support/Expectations.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace crystmath;

namespace {

using testsupport::ExpectMatNear;

// Input edges and angles first, then the expected fields of the cell after Init.
struct CellCase {
    const char* name;
    double a, b, c, al, be, ga;
    double vol, astar, bstar, cstar, alstar, bestar, gastar;
    // Cell edges as columns on Cartesian axes: a along x, b in the xy plane.
    Mat3 orth;
    double d100;
};

TEST(UnitCell, KnownCells) {
    const double s100 = SinDeg(100), c100 = CosDeg(100), s120 = SinDeg(120);
    // Worked from the edges: the hexagonal volume is 5 × 5 × 7 = 175 times sin 120°, and its astar
    // is 1 / (5 sin 120°), so the (1 0 0) spacing is 5 sin 120° and not 5. Its reciprocal gamma is
    // 180 - 120 = 60.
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
        UnitCell cell;
        cell.Init(k.a, k.b, k.c, k.al, k.be, k.ga);
        EXPECT_NEAR(cell.vol, k.vol, 1e-10);
        EXPECT_NEAR(cell.astar, k.astar, 1e-13);
        EXPECT_NEAR(cell.bstar, k.bstar, 1e-13);
        EXPECT_NEAR(cell.cstar, k.cstar, 1e-13);
        EXPECT_NEAR(cell.alstar, k.alstar, 1e-10);
        EXPECT_NEAR(cell.bestar, k.bestar, 1e-10);
        EXPECT_NEAR(cell.gastar, k.gastar, 1e-10);
        ExpectMatNear(cell.orth, k.orth, 1e-12);
        EXPECT_NEAR(cell.DSpacing(1, 0, 0), k.d100, 1e-12);
        // orient equals orthinv, and orth·orthinv is the identity.
        ExpectMatNear(cell.orient, cell.orthinv, 1e-12);
        // Built column by column, with columns counted from 1.
        Mat3 product;
        for (std::uint8_t j = 1; j <= 3; ++j)
            SetMatColumn(MatTimesVec(cell.orth, MatColumn(cell.orthinv, j)), product, j);
        ExpectMatNear(product, IdentityMatrix, 1e-12);
    }
    UnitCell cubic;
    cubic.Init(5, 5, 5, 90, 90, 90);
    EXPECT_NEAR(cubic.DSpacing(1, 1, 1), 5 / std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(1000 / cubic.vol, 8, 1e-12);
}

TEST(UnitCell, ReciprocalOfTheReciprocalGivesTheDirectCellBack) {
    UnitCell direct;
    direct.Init(10, 12, 15, 80, 95, 100);
    UnitCell reciprocal;
    // The reciprocal values go back in as if they were a direct cell, in the same order of edges
    // and angles, so the second inversion must yield 10, 12, 15 and 80, 95, 100.
    reciprocal.Init(direct.astar, direct.bstar, direct.cstar, direct.alstar, direct.bestar, direct.gastar);
    EXPECT_NEAR(reciprocal.astar, 10, 1e-10);
    EXPECT_NEAR(reciprocal.bstar, 12, 1e-10);
    EXPECT_NEAR(reciprocal.cstar, 15, 1e-10);
    EXPECT_NEAR(reciprocal.alstar, 80, 1e-9);
    EXPECT_NEAR(reciprocal.bestar, 95, 1e-9);
    EXPECT_NEAR(reciprocal.gastar, 100, 1e-9);

    // d(hkl) of the direct cell is 1/|h·a* + k·b* + l·c*|, built from the reciprocal cell.
    for (int h = -3; h <= 3; ++h)
        for (int k = -3; k <= 3; ++k)
            for (int l = -3; l <= 3; ++l) {
                // Left out because the spacing at the origin is infinite; the next test covers it.
                if (h == 0 && k == 0 && l == 0) continue;
                const double fromReciprocal = 1.0 / VecLength(reciprocal.ToCartesian(MakeVec3(h, k, l)));
                EXPECT_NEAR(direct.DSpacing(h, k, l), fromReciprocal, 1e-12 * fromReciprocal)
                    << h << " " << k << " " << l;
                // Reversing all three indices names the same set of planes, and the result must
                // agree to the last bit.
                EXPECT_EQ(direct.DSpacing(h, k, l), direct.DSpacing(-h, -k, -l));
            }
}

TEST(UnitCell, OriginAndLargeIndicesAndImpossibleCells) {
    UnitCell cell;
    // The index 50000 used below has the square 2,500,000,000, beyond a signed 32-bit integer.
    cell.Init(5, 5, 5, 90, 90, 90);
    EXPECT_TRUE(std::isinf(cell.DSpacing(0, 0, 0)));
    // Products that overflow 32 bits are formed in 64.
    EXPECT_NEAR(cell.DSpacing(50000, 0, 0), 5.0 / 50000, 1e-15);

    UnitCell impossible;
    // Gamma is larger than alpha and beta together, 140 against 120, so the edges cannot meet in a
    // corner. Init returns normally and leaves NaN in the volume and the reciprocal edges.
    impossible.Init(5, 5, 5, 60, 60, 140);
    EXPECT_TRUE(std::isnan(impossible.vol));
    EXPECT_TRUE(std::isnan(impossible.astar));
}

TEST(UnitCell, CellNormalizeLeavesTheDestinationForZeroLength) {
    UnitCell cell;
    cell.Init(5, 6, 7, 90, 100, 90);
    Vec3 dest{1, 2, 3};
    // The second argument chooses the coordinates: -1 takes the vector in cell coordinates and
    // measures it with the cell's metric, 1 takes it as Cartesian. A zero vector leaves dest as it
    // was.
    cell.CellNormalize({0, 0, 0}, -1, dest);
    EXPECT_EQ(dest, (Vec3{1, 2, 3}));
    cell.CellNormalize({1, 0, 0}, -1, dest); // metric length of a is 5
    EXPECT_NEAR(dest.x, 0.2, 1e-15);
    // The Cartesian length of (3, 4, 0) is 5, independent of the cell, so y becomes 4 / 5 = 0.8.
    cell.CellNormalize({3, 4, 0}, 1, dest);
    EXPECT_NEAR(dest.y, 0.8, 1e-15);
}

} // namespace
