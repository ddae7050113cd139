#pragma once

#include "foundation/Rgb.h"
#include "render/CameraProjection.h"
#include "render/GlFunctions.h"
#include "render/LineBatchRenderer.h"
#include "render/ShapeMeshCache.h"
#include "render/SphereBatchRenderer.h"
#include "scene/SceneNode.h"

#include <QSize>

#include <cstdint>
#include <memory>

namespace render {

// Draws the scene tree through one camera with fixed-function OpenGL: lit
// materials, the scene's point lights, a global ambient light, depth testing,
// back faces culled, blended surfaces in tree order. Reads the scene only.
// Every call, its construction and its destruction need the OpenGL context it
// was made in to be current.
class SceneRenderer {
public:
    // Null when the current context offers no OpenGL 2.1 compatibility profile.
    static std::unique_ptr<SceneRenderer> Create();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the tree below `root` into a view of `size` pixels, shown with
    // `pixelRatio` device pixels each, on the background colour.
    void Render(const scene::SceneNode& root, const scene::SceneNode& camera, QSize size, double pixelRatio,
                foundation::Rgb background);

private:
    explicit SceneRenderer(GlFunctions& gl);
    void SetUpState();
    void SetUpLights(const scene::SceneNode& root, const Matrix4& view);
    void DrawNode(const scene::SceneNode& node, const scene::Frame& parentToWorld);
    void DrawShape(const scene::SceneNode& node);
    void DrawBatches(const scene::SceneNode& node, const Matrix4& modelView);
    void ApplyMaterial(const scene::Material& material);

    GlFunctions& gl_;
    ShapeMeshCache meshes_;
    SphereBatchRenderer spheres_;
    LineBatchRenderer lines_;
    unsigned degreeScale_ = 0; // texture name
    int maxLights_ = 8;
    // Of the frame being drawn.
    CameraProjection camera_;
    QSize size_;
    double pixelRatio_ = 1;
    bool multisampled_ = false;
};

} // namespace render
