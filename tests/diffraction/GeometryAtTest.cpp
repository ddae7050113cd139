/*
 * Asks the engine for the geometry at a set of circle angles, then turns the circles there and
 * compares the prediction with the geometry the engine now reports. The poses follow one another
 * without a reset, so each prediction after the first is made from the pose before it.
 */
#include "support/LabFixture.h"

#include <cmath>

namespace {

class GeometryAt : public testsupport::LabFixture {};

// EXPECT_EQ rather than EXPECT_DOUBLE_EQ, which would let values a few units in the last place
// apart pass as equal.
void ExpectEqual(crystmath::Vec3d a, crystmath::Vec3d b, const char* what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
}

// Asked without moving, then moved there: the two geometries are the same to the bit.
TEST_F(GeometryAt, IsTheGeometryOfThePoseOnceTheCirclesTurnThere) {
    GenerateCubicLattice(5, 1.2);
    const experiment::CircleAngles angles[] = {
        {0, 0, 0}, {30, -40, 33}, {-150.5, 170.25, -179.5}, {12, 95, 60}};
    for (const experiment::CircleAngles& a : angles) {
        const crystmath::Frame before = engine.CurrentGeometry().latticeToWorld;
        // Must come before SetAngles(); afterwards the requested pose would already be the current
        // one.
        const diffraction::PassGeometry predicted = engine.GeometryAt(a);
        ExpectEqual(engine.CurrentGeometry().latticeToWorld.axis[2], before.axis[2], "asking moves nothing");
        SetAngles(a);
        const diffraction::PassGeometry actual = engine.CurrentGeometry();
        for (int i = 0; i < 3; ++i)
            ExpectEqual(predicted.latticeToWorld.axis[i], actual.latticeToWorld.axis[i], "lattice axis");
        ExpectEqual(predicted.latticeToWorld.origin, actual.latticeToWorld.origin, "lattice origin");
        ExpectEqual(
            crystmath::Vec3d(predicted.detectorWindow.x, predicted.detectorWindow.y,
                             predicted.detectorWindow.z),
            crystmath::Vec3d(actual.detectorWindow.x, actual.detectorWindow.y, actual.detectorWindow.z),
            "detector window");
        EXPECT_EQ(predicted.twoTheta, actual.twoTheta);
    }
}

} // namespace
