/*
 * Builds the whole instrument and checks its node order, world positions, axes, start visibility
 * and camera targets. The angle tests turn one axis and look at nodes further down the tree, which
 * shows which parts ride on which axis. Expected positions are in world coordinates, so they cover
 * the sum of all placements above a node.
 */
#include "scene/Instrument.h"
#include "scene/SceneBatches.h"

#include "support/Expectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace scene;

namespace {

using testsupport::ExpectNear;

class InstrumentTest : public ::testing::Test {
protected:
    Scene scene;
    // Has to be declared after the scene, because members are initialised in declaration order and
    // this one is built from it.
    Instrument in = BuildInstrument(scene);
};

TEST_F(InstrumentTest, TopLevelOrderAndDrawingOrderUnderTheInstrumentRoot) {
    std::vector<std::string> top;
    for (const auto& n : scene.Root().Children())
        top.push_back(n->Name());
    EXPECT_EQ(top, (std::vector<std::string>{"Light", "InstrumentRoot", "MainCamera"}));
    std::vector<std::string> names;
    for (const auto& n : in.instrumentRoot->Children())
        names.push_back(n->Name());
    // The comparison includes the order, so adding, moving or renaming a child in the builder
    // means changing this list too.
    EXPECT_EQ(names, (std::vector<std::string>{"LatticeCube", "ReflectionCube", "Goniometer_Base",
                                               "X_Ray_Source", "TwoTheta", "Omega", "Beam", "Ewald_Sphere",
                                               "CenterObject", "CameraLens"}));
}

TEST_F(InstrumentTest, WorldPositionsOfTheStoredScene) {
    const struct {
        const char* name;
        Vec3f world;
    } cases[] = {
        {"Crystal", {0, 0, 0}},
        {"Be_Window", {-5, 0, 0}},
        {"Two_T_Pointer", {14, -16.2f, 0}},
        {"Omega_Pointer", {13, -15.5f, 0}},
        {"Shutter_Lamp", {24, 4.25f, 0}},
        {"Beam_Stop_End", {-1.7f, 0, 0}},
        {"Collimator", {27, 0, 0}},
        {"CameraLens", {14, 0, 8.085f}},
        {"Scale_Pointer_Support", {16, -18.2f, 0}},
    };
    for (const auto& c : cases) {
        SceneNode* node = scene.Find(c.name);
        // Stops the test at a missing name, before the pointer is used.
        ASSERT_NE(node, nullptr) << c.name;
        ExpectNear(node->WorldPosition(), c.world, 1e-3f);
    }
}

TEST_F(InstrumentTest, ChiUpIsThePhiAxisAndTurnsWithOmega) {
    // Chi is pitched by -35.3 degrees, which tips up from +y towards +z: cos 35.3° = 0.816138 and
    // sin 35.3° = 0.577858. Turning omega by 90 degrees then carries the z part over to x.
    ExpectNear(in.chi->WorldUp(), {0, 0.816138f, 0.577858f}, 1e-5f);
    EXPECT_EQ(in.chi->PitchAngle(), -35.3f);
    in.omega->SetTurnAngle(90);
    ExpectNear(in.chi->WorldUp(), {0.577858f, 0.816138f, 0}, 1e-5f);
    // The crystal stays at the instrument centre whatever omega and phi are.
    in.phi->SetTurnAngle(73);
    ExpectNear(in.crystal->WorldPosition(), {0, 0, 0}, 1e-3f);
}

TEST_F(InstrumentTest, TwoThetaSwingsTheDetectorWindowTowardsPlusZ) {
    in.twoTheta->SetTurnAngle(30);
    // The window starts at (-5, 0, 0), so 30 degrees gives x = -5 cos 30° and z = 5 sin 30°.
    ExpectNear(in.berylliumWindow->WorldPosition(), {-4.330127f, 0, 2.5f}, 1e-4f);
    // Omega does not move the detector.
    in.omega->SetTurnAngle(45);
    ExpectNear(in.berylliumWindow->WorldPosition(), {-4.330127f, 0, 2.5f}, 1e-4f);
}

TEST_F(InstrumentTest, StartVisibilityAndReciprocalSpaceContainers) {
    EXPECT_FALSE(in.latticeCube->Visible());
    EXPECT_FALSE(in.beam->Visible());
    EXPECT_FALSE(in.ewaldSphere->Visible());
    EXPECT_FALSE(in.cameraTarget->Visible());
    EXPECT_TRUE(in.reflectionCube->Visible());
    ASSERT_NE(in.latticeCube->Spheres(), nullptr);
    ASSERT_NE(in.reflectionCube->Lines(), nullptr);
    // The lattice is shifted along -x by exactly the Ewald sphere's radius, so the two numbers
    // have to change together.
    EXPECT_EQ(in.latticeCube->Position(), (Vec3f{-5.62825f, 0, 0}));
    EXPECT_EQ(in.ewaldSphere->Shape().Radius, 5.62825f);
    EXPECT_FALSE(in.cameraLamp->Light().Shining);
    // A camera can aim at a hidden node; this target is invisible at the start.
    EXPECT_EQ(in.centringCamera->Camera().TargetObject, in.cameraTarget);
    EXPECT_EQ(in.mainCamera->Camera().TargetObject, in.instrumentRoot);
}

TEST_F(InstrumentTest, CrystalIsTiltedTwentyDegreesWithAnglesReadingZero) {
    // The tilt is not held in the stored angles, so setting an angle later turns the crystal from
    // its tilted pose.
    EXPECT_EQ(in.crystal->PitchAngle(), 0.0f);
    EXPECT_EQ(in.crystal->TurnAngle(), 0.0f);
    EXPECT_EQ(in.crystal->RollAngle(), 0.0f);
    // Its Direction is +z turned by -20 degrees about the local x axis.
    const float angle = std::acos(in.crystal->Direction().z) * 180.0f / 3.14159265f;
    EXPECT_NEAR(angle, 20.0f, 1e-3f);
}

} // namespace
