/*
 * Checks how mouse, wheel and keys move the view. Left drags turn the instrument root, right drags
 * and the wheel move the main camera along z, and both act on the distance from the last recorded
 * pointer position, which a press sets. Marker nodes hung on the root make a turn visible as world
 * positions. The centring camera has to follow each turn with its up direction.
 */
#include "support/SimulatorFixture.h"

#include <cmath>
#include <numbers>

namespace {

using Navigation = testsupport::SimulatorFixture;

constexpr double Deg = std::numbers::pi / 180;

// World position of a marker placed at instrument coordinates (0, 0, 1) and (1, 0, 0).
struct Markers {
    scene::SceneNode& nearSide;
    scene::SceneNode& sourceSide;
};

// Two markers are needed because a point on the axis of a turn stays where it is. As children of
// the root they take over its rotation, and at the start their world and instrument coordinates
// agree.
Markers AddMarkers(scene::Instrument& in) {
    scene::SceneNode& a = in.instrumentRoot->AddChild(scene::NodeKind::Group, "near");
    a.SetPosition({0, 0, 1});
    scene::SceneNode& b = in.instrumentRoot->AddChild(scene::NodeKind::Group, "source");
    b.SetPosition({1, 0, 0});
    return {a, b};
}

void ExpectNear(scene::Vec3f v, double x, double y, double z) {
    EXPECT_NEAR(v.x, x, 1e-5);
    EXPECT_NEAR(v.y, y, 1e-5);
    EXPECT_NEAR(v.z, z, 1e-5);
}

TEST_F(Navigation, LeftDragsTurnTheInstrumentAboutTheWorldAxes) {
    const Markers m = AddMarkers(in);
    navigation.Press(100, 100);
    // At sensitivity 4 a pixel is 0.4 degrees.
    navigation.Drag({true, false}, 150, 100); // 50 px right at sensitivity 4: 20 degrees
    ExpectNear(m.nearSide.WorldPosition(), std::sin(20 * Deg), 0, std::cos(20 * Deg));
    ExpectNear(m.sourceSide.WorldPosition(), std::cos(20 * Deg), 0, -std::sin(20 * Deg));

    // Puts the root back unturned, so the second drag can be checked by itself and not as a
    // product of two turns.
    in.instrumentRoot->SetDirection({0, 0, 1});
    in.instrumentRoot->SetUp({0, 1, 0});
    navigation.Press(100, 100);
    navigation.Drag({true, false}, 100, 125); // 25 px down: 10 degrees about x
    ExpectNear(m.nearSide.WorldPosition(), 0, -std::sin(10 * Deg), std::cos(10 * Deg));
    // The centring camera's picture-up follows the instrument.
    EXPECT_EQ(in.centringCamera->Up(), in.instrumentRoot->Up());
}

TEST_F(Navigation, RightDragsMoveTheCameraWithinItsRange) {
    navigation.Press(0, 0);
    // A pixel down moves the camera 2 units away: 1000 becomes 1200. The next 500 pixels would
    // give 2200 and stop at 1950, and the long drag up stops at 15.
    navigation.Drag({false, true}, 0, 100);
    EXPECT_EQ(in.mainCamera->Position().z, 1200.0f);
    navigation.Drag({false, true}, 0, 600);
    EXPECT_EQ(in.mainCamera->Position().z, 1950.0f);
    navigation.Drag({false, true}, 0, -5000);
    EXPECT_EQ(in.mainCamera->Position().z, 15.0f);
}

TEST_F(Navigation, BothButtonsOnlyRotateAndAClickChangesNothing) {
    const scene::Vec3f up = in.instrumentRoot->Up(), dir = in.instrumentRoot->Direction();
    navigation.Press(50, 50);
    // No distance from the press, so not even a rounding change of the directions is allowed.
    navigation.Drag({true, true}, 50, 50);
    EXPECT_EQ(in.instrumentRoot->Up(), up);
    EXPECT_EQ(in.instrumentRoot->Direction(), dir);
    navigation.Drag({true, true}, 50, 80);
    EXPECT_EQ(in.mainCamera->Position().z, 1000.0f);
    EXPECT_NE(in.instrumentRoot->Up(), up);
    // Moves with no button held do not record the position.
    navigation.Drag({false, false}, 7, 7);
    const scene::Vec3f turned = in.instrumentRoot->Up();
    // The last recorded point is still (50, 80), so this drag has no length. Had (7, 7) been
    // recorded, the instrument would turn.
    navigation.Drag({true, false}, 50, 80);
    EXPECT_EQ(in.instrumentRoot->Up(), turned);
}

} // namespace

namespace {

TEST_F(Navigation, TheWheelMovesTheCameraWithinTheDragsLimits) {
    const struct {
        double notches;
        float z;
    } steps[] = {{-5, 1000 + 2 * 5 * 20}, // towards the user: farther
                 {2, 1200 - 2 * 2 * 20},
                 {-1000, 1950},
                 {1000, 15}};
    for (const auto& step : steps) {
        navigation.Wheel(step.notches);
        EXPECT_FLOAT_EQ(in.mainCamera->Position().z, step.z) << step.notches;
    }
}

TEST_F(Navigation, TurningByKeysIsTurningByADragOfAsManyPixels) {
    const Markers m = AddMarkers(in);
    // Needs no press before it, since it takes a distance and not a position.
    navigation.TurnBy(50, 0);
    ExpectNear(m.nearSide.WorldPosition(), std::sin(20 * Deg), 0, std::cos(20 * Deg));
    EXPECT_EQ(in.centringCamera->Up(), in.instrumentRoot->Up());
}

TEST_F(Navigation, ResetViewReturnsTheInstrumentAndTheCameraToTheStart) {
    const Markers m = AddMarkers(in);
    // Kept from before the drags, because turning the instrument changes this camera too and the
    // reset has to bring it back.
    const scene::Vec3f centringUp = in.centringCamera->Up();
    navigation.Press(0, 0);
    navigation.Drag({true, false}, 37, -81);
    navigation.Drag({false, true}, 37, 120);
    // Makes sure the camera really left its start, or the reset would have nothing to prove.
    ASSERT_NE(in.mainCamera->Position().z, 1000.0f);
    navigation.ResetView();
    ExpectNear(m.nearSide.WorldPosition(), 0, 0, 1);
    ExpectNear(m.sourceSide.WorldPosition(), 1, 0, 0);
    EXPECT_FLOAT_EQ(in.mainCamera->Position().z, 1000.0f);
    EXPECT_EQ(in.centringCamera->Up(), centringUp);
}

} // namespace
