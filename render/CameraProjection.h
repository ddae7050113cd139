#pragma once

#include "render/Matrix4.h"

namespace scene {
class SceneNode;
struct CameraParams;
} // namespace scene

namespace render {

// The pictures are drawn at a fixed 96 dots per inch: a focal length in
// millimetres becomes a magnification in pixels.
inline constexpr double kDotsPerInch = 96.0;
inline constexpr double kMillimetresPerInch = 25.4;

// Pixels per scene unit of lateral offset at unit distance in front of the
// camera: 2 · FocalLength · 96 / 25.4 · SceneScale (a SceneScale of 0 counts as 1).
double Magnification(const scene::CameraParams& camera);
// Near clipping distance (scene units) for a view of width × height pixels.
double NearPlaneDistance(const scene::CameraParams& camera, int width, int height);
// Far clipping distance (scene units); +infinity for a far plane at infinity.
double FarPlaneDistance(const scene::CameraParams& camera, double nearDistance);

// Perspective that draws the lateral offset s at depth z at s / z · pixelsPerUnit
// pixels from the centre of a width × height view.
Matrix4 PerspectiveMatrix(double pixelsPerUnit, int width, int height, double nearDistance,
                          double farDistance);
// World to eye coordinates for an eye at `eye` looking at `target`, with `up`
// giving the picture's up direction.
Matrix4 LookAtMatrix(scene::Vec3d eye, scene::Vec3d target, scene::Vec3d up);

// Everything a view needs from its camera node: the camera sits at its world
// position, looks at its target's world position (the world origin when it
// has none), and takes its own Up, unrotated by its parents, as the picture's up.
struct CameraProjection {
    double PixelsPerUnit = 1;
    double Near = 1, Far = 2;
    Matrix4 View;       // world → eye
    Matrix4 Projection; // eye → clip

    static CameraProjection Of(const scene::SceneNode& camera, int width, int height);

    // A world point in view pixels: x to the right and y down from the top-left
    // corner, and its depth in front of the camera (scene units).
    scene::Vec3d ToPixels(scene::Vec3d world, int width, int height) const;
};

} // namespace render
