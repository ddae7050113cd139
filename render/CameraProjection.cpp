/*
 * Derives a view's projection from a camera node and the view's size in pixels. The focal length
 * becomes a magnification in pixels, which feeds both the projection matrix and ToPixels, so
 * points placed on the picture by hand agree with those drawn by OpenGL. The near distance is
 * computed before the far one, which is measured from it.
 */
#include "render/CameraProjection.h"

#include "scene/SceneNode.h"

#include <algorithm>
#include <limits>

namespace render {

double Magnification(const scene::CameraParams& camera) {
    // With FocalLength 50 and SceneScale 1 the result is 2 · 50 · 96 / 25.4, about 378 pixels.
    const double sceneScale = camera.SceneScale == 0 ? 1.0 : static_cast<double>(camera.SceneScale);
    return 2.0 * camera.FocalLength * kDotsPerInch / kMillimetresPerInch * sceneScale;
}

double NearPlaneDistance(const scene::CameraParams& camera, int width, int height) {
    // The larger edge divides, so a bigger view has a nearer plane: FocalLength 50, 800 × 600
    // pixels and a bias of 1 give 9600 / (25.4 · 800), about 0.47.
    const double largerEdge = std::max(width, height);
    return camera.FocalLength * 2.0 * kDotsPerInch / (kMillimetresPerInch * largerEdge) *
           camera.NearPlaneBias;
}

double FarPlaneDistance(const scene::CameraParams& camera, double nearDistance) {
    if (camera.FarPlaneAtInfinity) return std::numeric_limits<double>::infinity();
    return nearDistance + camera.DepthOfView;
}

Matrix4 PerspectiveMatrix(double pixelsPerUnit, int width, int height, double nearDistance,
                          double farDistance) {
    // glFrustum with right = width / 2 · near / F and top = height / 2 · near / F.
    Matrix4 p;
    // The near distance cancels: 2 · near / (width · near / F) is 2F / width.
    p(0, 0) = 2.0 * pixelsPerUnit / width;
    p(1, 1) = 2.0 * pixelsPerUnit / height;
    // Puts -z, the depth in front of the eye, into w for the perspective divide. The matrix starts
    // as the identity, so its last element must be cleared too.
    p(3, 2) = -1;
    p(3, 3) = 0;
    if (farDistance == std::numeric_limits<double>::infinity()) {
        // These are the limits of the finite formulas below, which would yield NaN for an infinite
        // distance.
        p(2, 2) = -1;
        p(2, 3) = -2.0 * nearDistance;
    } else {
        p(2, 2) = -(farDistance + nearDistance) / (farDistance - nearDistance);
        p(2, 3) = -2.0 * farDistance * nearDistance / (farDistance - nearDistance);
    }
    return p;
}

Matrix4 LookAtMatrix(scene::Vec3d eye, scene::Vec3d target, scene::Vec3d up) {
    const scene::Vec3d f = Normalized(target - eye);
    // The eye must differ from the target and up must not be parallel to the line of sight, or
    // there is no direction to normalise.
    const scene::Vec3d s = Normalized(Cross(f, up));
    const scene::Vec3d u = Cross(s, f);
    Matrix4 v;
    const scene::Vec3d rows[3] = {s, u, -1.0 * f};
    for (int r = 0; r < 3; ++r) {
        v(r, 0) = rows[r].x;
        v(r, 1) = rows[r].y;
        v(r, 2) = rows[r].z;
        // Moves the eye to the origin after the rotation.
        v(r, 3) = -Dot(rows[r], eye);
    }
    return v;
}

CameraProjection CameraProjection::Of(const scene::SceneNode& camera, int width, int height) {
    const scene::CameraParams& params = camera.Camera();
    CameraProjection c;
    c.PixelsPerUnit = Magnification(params);
    c.Near = NearPlaneDistance(params, width, height);
    c.Far = FarPlaneDistance(params, c.Near);
    const scene::Vec3d eye(camera.WorldPosition());
    const scene::Vec3d target =
        params.TargetObject ? scene::Vec3d(params.TargetObject->WorldPosition()) : scene::Vec3d{0, 0, 0};
    c.View = LookAtMatrix(eye, target, scene::Vec3d(camera.Up()));
    c.Projection = PerspectiveMatrix(c.PixelsPerUnit, width, height, c.Near, c.Far);
    return c;
}

scene::Vec3d CameraProjection::ToPixels(scene::Vec3d world, int width, int height) const {
    const scene::Vec3d e = View.ApplyPoint(world);
    // The eye looks along -z, so points behind it get a negative depth; a depth of zero has no
    // picture position.
    const double depth = -e.z;
    return {0.5 * width + e.x / depth * PixelsPerUnit, 0.5 * height - e.y / depth * PixelsPerUnit, depth};
}

} // namespace render
