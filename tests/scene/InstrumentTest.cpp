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
    Instrument in = BuildInstrument(scene);
};

TEST_F(InstrumentTest, TopLevelOrderAndDrawingOrderUnderDummyCube1) {
    std::vector<std::string> top;
    for (const auto& n : scene.Root().Children())
        top.push_back(n->Name());
    EXPECT_EQ(top, (std::vector<std::string>{"GLLightSource2", "DummyCube1", "GLCamera1"}));
    std::vector<std::string> names;
    for (const auto& n : in.DummyCube1->Children())
        names.push_back(n->Name());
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
        ASSERT_NE(node, nullptr) << c.name;
        ExpectNear(node->WorldPosition(), c.world, 1e-3f);
    }
}

TEST_F(InstrumentTest, ChiUpIsThePhiAxisAndTurnsWithOmega) {
    ExpectNear(in.Chi->WorldUp(), {0, 0.816138f, 0.577858f}, 1e-5f);
    EXPECT_EQ(in.Chi->PitchAngle(), -35.3f);
    in.Omega->SetTurnAngle(90);
    ExpectNear(in.Chi->WorldUp(), {0.577858f, 0.816138f, 0}, 1e-5f);
    // The crystal stays at the instrument centre whatever omega and phi are.
    in.Phi->SetTurnAngle(73);
    ExpectNear(in.Crystal->WorldPosition(), {0, 0, 0}, 1e-3f);
}

TEST_F(InstrumentTest, TwoThetaSwingsTheDetectorWindowTowardsPlusZ) {
    in.TwoTheta->SetTurnAngle(30);
    ExpectNear(in.Be_Window->WorldPosition(), {-4.330127f, 0, 2.5f}, 1e-4f);
    // Omega does not move the detector.
    in.Omega->SetTurnAngle(45);
    ExpectNear(in.Be_Window->WorldPosition(), {-4.330127f, 0, 2.5f}, 1e-4f);
}

TEST_F(InstrumentTest, StartVisibilityAndReciprocalSpaceContainers) {
    EXPECT_FALSE(in.LatticeCube->Visible());
    EXPECT_FALSE(in.Beam->Visible());
    EXPECT_FALSE(in.Ewald_Sphere->Visible());
    EXPECT_FALSE(in.CenterObject->Visible());
    EXPECT_TRUE(in.ReflectionCube->Visible());
    ASSERT_NE(in.LatticeCube->Spheres(), nullptr);
    ASSERT_NE(in.ReflectionCube->Lines(), nullptr);
    EXPECT_EQ(in.LatticeCube->Position(), (Vec3f{-5.62825f, 0, 0}));
    EXPECT_EQ(in.Ewald_Sphere->Shape().Radius, 5.62825f);
    EXPECT_FALSE(in.CameraLamp->Light().Shining);
    EXPECT_EQ(in.GLCamera2->Camera().TargetObject, in.CenterObject);
    EXPECT_EQ(in.GLCamera1->Camera().TargetObject, in.DummyCube1);
}

TEST_F(InstrumentTest, CrystalIsTiltedTwentyDegreesWithAnglesReadingZero) {
    EXPECT_EQ(in.Crystal->PitchAngle(), 0.0f);
    EXPECT_EQ(in.Crystal->TurnAngle(), 0.0f);
    EXPECT_EQ(in.Crystal->RollAngle(), 0.0f);
    // Its Direction is +z turned by -20 degrees about the local x axis.
    const float angle = std::acos(in.Crystal->Direction().z) * 180.0f / 3.14159265f;
    EXPECT_NEAR(angle, 20.0f, 1e-3f);
}

} // namespace
