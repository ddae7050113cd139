/*
 * Compares the geometry the engine predicts for a pose with the one it reports after the circles
 * have really turned there. Each pass asks GeometryAt first, checks that the lattice has not
 * moved, then turns the three circles, realigns the lattice and compares axes, origin, detector
 * window and 2θ.
 */
#include "support/ExperimentFixture.h"

#include <cmath>

namespace {

class GeometryAt : public testsupport::ExperimentFixture {};

void ExpectNear(scene::Vec3d a, scene::Vec3d b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 2e-5) << what;
    EXPECT_NEAR(a.y, b.y, 2e-5) << what;
    EXPECT_NEAR(a.z, b.z, 2e-5) << what;
}

// Asked without moving, then moved there: the two geometries agree (to the scene's single precision).
TEST_F(GeometryAt, IsTheGeometryOfThePoseOnceTheCirclesTurnThere) {
    GenerateCubicLattice(5, 1.2);
    // The scene is not reset between poses, so from the second pass on the prediction starts from
    // the previous pose, such as {30, -40, 33} before the third.
    const engine::CircleAngles angles[] = {{0, 0, 0}, {30, -40, 33}, {-150.5, 170.25, -179.5}, {12, 95, 60}};
    for (const engine::CircleAngles& a : angles) {
        const scene::Frame before = engine.CurrentGeometry().latticeToWorld;
        const engine::PassGeometry predicted = engine.GeometryAt(a);
        ExpectNear(engine.CurrentGeometry().latticeToWorld.axis[2], before.axis[2], "asking moves nothing");
        in.twoTheta->SetTurnAngle(static_cast<float>(a.twoTheta));
        in.omega->SetTurnAngle(static_cast<float>(a.omega));
        in.phi->SetTurnAngle(static_cast<float>(a.phi));
        // The lattice has to be realigned after the circles turn and before the actual geometry is
        // read.
        engine.AlignLatticeToCrystal();
        const engine::PassGeometry actual = engine.CurrentGeometry();
        for (int i = 0; i < 3; ++i)
            ExpectNear(predicted.latticeToWorld.axis[i], actual.latticeToWorld.axis[i], "lattice axis");
        ExpectNear(predicted.latticeToWorld.origin, actual.latticeToWorld.origin, "lattice origin");
        ExpectNear(
            scene::Vec3d(predicted.detectorWindow.x, predicted.detectorWindow.y, predicted.detectorWindow.z),
            scene::Vec3d(actual.detectorWindow.x, actual.detectorWindow.y, actual.detectorWindow.z),
            "detector window");
        EXPECT_FLOAT_EQ(static_cast<float>(predicted.twoTheta), static_cast<float>(actual.twoTheta));
    }
}

} // namespace
