/*
 * Checks the camera projection against pixel positions, magnifications and clipping distances
 * worked out for the instrument's main and centring cameras. Each test builds a fresh scene,
 * derives a projection from a camera node and a view size, and passes points through ToPixels or
 * the matrices. A projection describes the camera as it was when Of was called, so tests that
 * change the camera or turn the instrument call it again.
 */
#include "render/CameraProjection.h"
#include "scene/Instrument.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace {

using render::CameraProjection;
using scene::Vec3d;

class ProjectionTest : public ::testing::Test {
protected:
    scene::Scene scene;
    // Built from the scene declared above it, which therefore has to come first.
    scene::Instrument in = scene::BuildInstrument(scene);
};

TEST_F(ProjectionTest, MainViewShowsTheCentreInTheMiddleAtEightPixelsPerUnit) {
    const auto camera = CameraProjection::Of(*in.mainCamera, 1122, 614);
    const Vec3d centre = camera.ToPixels({0, 0, 0}, 1122, 614);
    EXPECT_DOUBLE_EQ(centre.x, 561);
    EXPECT_DOUBLE_EQ(centre.y, 307);
    // The third value is the distance in front of the camera, not a pixel position.
    EXPECT_DOUBLE_EQ(centre.z, 1000);
    const Vec3d unitRight = camera.ToPixels({1, 0, 0}, 1122, 614);
    const Vec3d unitUp = camera.ToPixels({0, 1, 0}, 1122, 614);
    EXPECT_NEAR(unitRight.x - centre.x, 8.116, 0.001);
    EXPECT_NEAR(centre.y - unitUp.y, 8.116, 0.001);
    // About 138 × 76 units are in view.
    EXPECT_NEAR(1122 / (unitRight.x - centre.x), 138.2, 0.1);
    EXPECT_NEAR(614 / (unitRight.x - centre.x), 75.7, 0.1);
}

TEST_F(ProjectionTest, ClippingDistancesFollowTheCameraAndTheLargerViewEdge) {
    const auto main = CameraProjection::Of(*in.mainCamera, 1122, 614);
    EXPECT_NEAR(main.Near, 7.233, 0.001);
    EXPECT_DOUBLE_EQ(main.Far, main.Near + 2000);
    const auto centring = CameraProjection::Of(*in.centringCamera, 179, 169);
    EXPECT_NEAR(centring.Near, 14.78, 0.01);
    EXPECT_EQ(centring.Far, std::numeric_limits<double>::infinity());
    // The larger edge counts, whichever it is.
    const scene::CameraParams& params = in.mainCamera->Camera();
    // Swapping width and height must change nothing if only the larger of the two counts.
    EXPECT_DOUBLE_EQ(render::NearPlaneDistance(params, 300, 600),
                     render::NearPlaneDistance(params, 600, 300));
}

TEST_F(ProjectionTest, CentringViewShowsTheInstrumentCentreAtItsMiddle) {
    const auto camera = CameraProjection::Of(*in.centringCamera, 179, 169);
    const Vec3d centre = camera.ToPixels({0, 0, 0}, 179, 169);
    EXPECT_NEAR(centre.x, 89.5, 1e-6);
    EXPECT_NEAR(centre.y, 84.5, 1e-6);
    EXPECT_NEAR(centre.z, std::hypot(14.0, 8.085), 1e-4);
    // Zoom 40: about 265 × 40 pixels per unit at unit distance, some 15 microns a pixel at the crystal.
    EXPECT_NEAR(camera.PixelsPerUnit, 2 * 35 * 96 / 25.4 * 40, 1e-9);
    // At a distance of 16.17 and 10583 pixels per unit at unit distance, one pixel covers 1e4 ×
    // 16.17 / 10583 = 15.3 microns.
    EXPECT_NEAR(1e4 * centre.z / camera.PixelsPerUnit, 15.3, 0.1);
}

TEST_F(ProjectionTest, SceneScaleMagnifiesWithoutMovingTheNearPlane) {
    scene::CameraParams& params = in.centringCamera->EditCamera();
    struct Case {
        float sceneScale;
        double magnification; // relative to SceneScale 40
    };
    const auto at40 = CameraProjection::Of(*in.centringCamera, 179, 169);
    // Scales of 0 and 1 expect the same picture, 1/40 of the reference, so a scale of zero acts as
    // 1 rather than shrinking everything to nothing.
    for (const Case c : {Case{80, 2}, Case{10, 0.25}, Case{0, 1.0 / 40}, Case{1, 1.0 / 40}}) {
        params.SceneScale = c.sceneScale;
        // Needed again for each case, as the change goes into the camera's parameters and not into
        // a projection already made.
        const auto zoomed = CameraProjection::Of(*in.centringCamera, 179, 169);
        EXPECT_NEAR(zoomed.PixelsPerUnit / at40.PixelsPerUnit, c.magnification, 1e-12) << c.sceneScale;
        EXPECT_DOUBLE_EQ(zoomed.Near, at40.Near) << c.sceneScale;
    }
}

TEST_F(ProjectionTest, ImageScaleDoesNotDependOnTheViewSize) {
    const auto small = CameraProjection::Of(*in.mainCamera, 400, 300);
    const auto large = CameraProjection::Of(*in.mainCamera, 1600, 1000);
    const Vec3d p{3, -2, 5};
    const Vec3d a = small.ToPixels(p, 400, 300), b = large.ToPixels(p, 1600, 1000);
    // Offsets from the middle of each view are compared: 200 is half of 400, and 800 is half of
    // 1600.
    EXPECT_NEAR(a.x - 200, b.x - 800, 1e-9);
    EXPECT_NEAR(a.y - 150, b.y - 500, 1e-9);
}

// The OpenGL matrices put every point where the magnification rule says.
TEST_F(ProjectionTest, MatricesAgreeWithThePixelRule) {
    for (scene::SceneNode* cameraNode : {in.mainCamera, in.centringCamera}) {
        const int w = 640, h = 480;
        const auto camera = CameraProjection::Of(*cameraNode, w, h);
        const render::Matrix4 m = camera.Projection * camera.View;
        for (const Vec3d p : {Vec3d{0, 0, 0}, Vec3d{0.01, 0.02, -0.03}, Vec3d{-2, 1, 3}}) {
            double clip[4];
            for (int r = 0; r < 4; ++r)
                clip[r] = m(r, 0) * p.x + m(r, 1) * p.y + m(r, 2) * p.z + m(r, 3);
            const Vec3d expected = camera.ToPixels(p, w, h);
            // Dividing by the fourth component gives -1 to 1 across the view, which is mapped to 0
            // to w. The vertical one is reversed, since pixel rows count downwards.
            EXPECT_NEAR((clip[0] / clip[3] + 1) / 2 * w, expected.x, 1e-6);
            EXPECT_NEAR((1 - clip[1] / clip[3]) / 2 * h, expected.y, 1e-6);
            // The divisor itself is the distance in front of the camera.
            EXPECT_NEAR(clip[3], expected.z, 1e-9);
        }
    }
}

TEST_F(ProjectionTest, DepthRangeRunsFromTheNearToTheFarPlane) {
    struct Case {
        scene::SceneNode* camera;
        int width, height;
    };
    for (const Case c : {Case{in.mainCamera, 1122, 614}, Case{in.centringCamera, 179, 169}}) {
        const auto camera = CameraProjection::Of(*c.camera, c.width, c.height);
        const render::Matrix4& p = camera.Projection;
        // The depth after the division, for a point on the viewing axis. The camera looks along
        // its negative z axis, so a distance enters with a minus sign.
        auto ndcZ = [&](double depth) { return (p(2, 2) * -depth + p(2, 3)) / (p(3, 2) * -depth + p(3, 3)); };
        EXPECT_NEAR(ndcZ(camera.Near), -1, 1e-9);
        // The centring camera's far plane lies at infinity.
        EXPECT_NEAR(ndcZ(std::min(camera.Far, 1e12)), 1, 1e-9);
    }
}

TEST_F(ProjectionTest, CentringPictureTurnsWithTheInstrumentWhenItsUpIsCopied) {
    const Vec3d crystalSide(in.brassRod->WorldPosition());
    const Vec3d before = CameraProjection::Of(*in.centringCamera, 179, 169).ToPixels(crystalSide, 179, 169);
    in.instrumentRoot->RotateAboutWorldAxes(20, 35, 0);
    // The camera's up direction is copied after the turn and before the new projection; with the
    // old one the picture would come out rotated.
    in.centringCamera->SetUp(in.instrumentRoot->Up());
    const Vec3d after = CameraProjection::Of(*in.centringCamera, 179, 169)
                            .ToPixels(Vec3d(in.brassRod->WorldPosition()), 179, 169);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
}

} // namespace
