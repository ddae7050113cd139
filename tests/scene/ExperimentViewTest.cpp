// How the scene shows the diffraction: the beams and the recorded points in the
// palette's colours, and the lattice turned as the crystal is.
#include "support/Expectations.h"
#include "support/ExperimentFixture.h"

#include "crystmath/DegreeTrig.h"

namespace {

using ExperimentViewTest = testsupport::ExperimentFixture;

TEST_F(ExperimentViewTest, ANewPaletteRecoloursTheRecordedPointsAndTheBeams) {
    OpenShutter();
    // One beam along the direct beam, on the frame, and one 45° above it, off the frame.
    PlacePoints({{OnEwaldSphere({-1, 0, 0}), 0.1f},
                 {OnEwaldSphere({-crystmath::CosDeg(45), crystmath::SinDeg(45), 0}), 0.1f}});
    engine.UpdateReflections();
    ASSERT_TRUE(engine.Recorded(0));
    ASSERT_FALSE(engine.Recorded(1));
    const scene::BeamPalette safe{foundation::Rgb{0x0072B2}, foundation::Rgb{0xE69F00},
                                  foundation::Rgb{0xE69F00}};

    view.SetPalette(safe);

    EXPECT_TRUE(engine.Recorded(0));
    EXPECT_FALSE(engine.Recorded(1));
    EXPECT_FALSE(engine.Recorded(2)); // the origin never is
    EXPECT_EQ(Spheres().Diffuse(0), scene::ToColor4f(safe.recorded));
    ASSERT_EQ(Beams().size(), 2u);
    EXPECT_EQ(Beams()[0].Colour, scene::ToColor4f(safe.onFrame));
    EXPECT_EQ(Beams()[1].Colour, scene::ToColor4f(safe.missed));
}

TEST_F(ExperimentViewTest, TheDrawnLatticeTakesTheCrystalsWorldOrientation) {
    in.instrumentRoot->RotateAboutWorldAxes(20, -35, 10);
    const scene::Vec3f position = in.latticeCube->Position();

    SetAngles({0, 40, -70});

    const scene::Vec3f up = in.latticeCube->WorldUp(), crystalUp = in.crystal->WorldUp();
    const scene::Vec3f direction = in.latticeCube->WorldDirection(),
                       crystalDirection = in.crystal->WorldDirection();
    testsupport::ExpectNear(up, crystalUp, 1e-6);
    testsupport::ExpectNear(direction, crystalDirection, 1e-6);
    EXPECT_EQ(in.latticeCube->Position(), position);
}

} // namespace
