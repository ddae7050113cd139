#include "crystmath/CellGeometry.h"
#include "crystmath/DegreeTrig.h"
#include "foundation/FloatingPointEnvironment.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

namespace {

// Traps switched on, then the program's environment set: a division by zero and
// the square root of a negative number inside the simulation give an infinity
// and a NaN instead of stopping the process.
TEST(FloatingPointEnvironment, MasksTrapsSoInvalidResultsFlowThrough) {
    feclearexcept(FE_ALL_EXCEPT); // a pending x87 flag would trap as soon as it is unmasked
    feenableexcept(FE_DIVBYZERO | FE_INVALID);
    foundation::SetFloatingPointEnvironment();
    EXPECT_EQ(fegetexcept(), 0);
    EXPECT_EQ(fegetround(), FE_TONEAREST);

    const crystmath::CellGeometry cell({5, 5, 5, 90, 90, 90});
    EXPECT_TRUE(std::isinf(cell.DSpacing(0, 0, 0)));    // 1/sqrt(0)
    EXPECT_TRUE(std::isnan(crystmath::ArcSinDeg(2.0))); // sqrt(1 - 4)
}

} // namespace
