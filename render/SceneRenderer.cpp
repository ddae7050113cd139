/*
 * Draws one frame by setting the whole fixed-function state, placing the lights and then walking
 * the scene tree from the root. Each visible node composes its frame with its parent's, draws its
 * own surface, then its children, then its sphere and line batches. Matrices are loaded whole
 * rather than multiplied onto the GL stack, so the drawing steps do not depend on the matrix left
 * by the one before. Meshes and sphere buffers are cached between frames, and those the frame did
 * not use are freed at its end.
 */
#include "render/SceneRenderer.h"

#include "render/DegreeScale.h"

#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>

#include <algorithm>
#include <array>
#include <cmath>

namespace render {
namespace {

constexpr float kGlobalAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};

// The array is a temporary that lives to the end of the full expression, so Rgba(c).data() may be
// passed straight to a GL call but not kept.
std::array<float, 4> Rgba(const scene::Color4f& c) {
    return {c.r, c.g, c.b, c.a};
}

// Kinds without a surface skip the mesh cache and the material; their children and batches are
// still drawn.
bool HasSurface(scene::NodeKind kind) {
    switch (kind) {
    case scene::NodeKind::Group:
    case scene::NodeKind::Light:
    case scene::NodeKind::Camera:
        return false;
    case scene::NodeKind::Cube:
    case scene::NodeKind::Cylinder:
    case scene::NodeKind::Annulus:
    case scene::NodeKind::Sphere:
    case scene::NodeKind::Dodecahedron:
    case scene::NodeKind::Polygon:
    case scene::NodeKind::RevolutionSolid:
        return true;
    }
    return false;
}

} // namespace

// Needs a current context. The constructor is private, so std::make_unique cannot be used here.
std::unique_ptr<SceneRenderer> SceneRenderer::Create() {
    auto* gl = QOpenGLVersionFunctionsFactory::get<GlFunctions>(QOpenGLContext::currentContext());
    if (!gl || !gl->initializeOpenGLFunctions()) return nullptr;
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(*gl));
}

SceneRenderer::SceneRenderer(GlFunctions& gl) : gl_(gl), spheres_(gl), lines_(gl) {
    gl_.glGetIntegerv(GL_MAX_LIGHTS, &maxLights_);
    // Row 0 of the image, its top edge, becomes t = 0.
    const QImage image = DegreeScale::Image().convertToFormat(QImage::Format_RGBA8888);
    gl_.glGenTextures(1, &degreeScale_);
    gl_.glBindTexture(GL_TEXTURE_2D, degreeScale_);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The picture wraps around side walls, so s repeats across the seam while t stops at the top
    // and bottom edges.
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Must be set before the upload: the smaller levels are made when level 0 is given, and the
    // mipmap filter above needs them.
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    // Rows of four-byte pixels are multiples of 4 bytes long, which fits this alignment without
    // padding.
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL_RGB stores no alpha, so a textured surface keeps the alpha of its material in both
    // texture modes.
    gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.constBits());
}

SceneRenderer::~SceneRenderer() {
    gl_.glDeleteTextures(1, &degreeScale_);
}

void SceneRenderer::Render(const scene::SceneNode& root, const scene::SceneNode& camera, QSize size,
                           double pixelRatio, foundation::Rgb background) {
    // An empty view counts as at least 1 by 1 pixel, so neither the camera nor the viewport gets a
    // zero size.
    size_ = size.expandedTo({1, 1});
    pixelRatio_ = pixelRatio;
    camera_ = CameraProjection::Of(camera, size_.width(), size_.height());
    // Asked anew each frame because the bound target can change: the widget's own framebuffer or
    // one made for a picture.
    GLint samples = 0;
    gl_.glGetIntegerv(GL_SAMPLES, &samples);
    multisampled_ = samples > 1;

    // GL works in device pixels: a view 300 wide at ratio 1.5 gets a viewport 450 wide.
    gl_.glViewport(0, 0, static_cast<int>(std::lrint(size_.width() * pixelRatio_)),
                   static_cast<int>(std::lrint(size_.height() * pixelRatio_)));
    const scene::Color4f clear = scene::ToColor4f(background);
    gl_.glClearColor(clear.r, clear.g, clear.b, 1.0f);
    gl_.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetUpState();
    gl_.glMatrixMode(GL_PROJECTION);
    gl_.glLoadMatrixd(camera_.Projection.m.data());
    gl_.glMatrixMode(GL_MODELVIEW);
    // Lights come before the nodes because GL lights vertices with the state at the time of the
    // draw call. The modelview stack must already be selected, since light positions are
    // transformed by it.
    SetUpLights(root, camera_.View);
    DrawNode(root, scene::Frame{});
    // Runs after the walk, when the used marks are complete. A hidden node was not reached, so its
    // mesh goes too and is built again when the node is next shown.
    meshes_.DropUnused();
    spheres_.DropUnused();
}

void SceneRenderer::SetUpState() {
    gl_.glEnable(GL_DEPTH_TEST);
    gl_.glDepthFunc(GL_LESS);
    gl_.glDepthMask(GL_TRUE);
    // Culling relies on meshes being wound counter-clockwise as seen from outside.
    gl_.glEnable(GL_CULL_FACE);
    gl_.glCullFace(GL_BACK);
    gl_.glFrontFace(GL_CCW);
    gl_.glEnable(GL_MULTISAMPLE);
    gl_.glEnable(GL_LIGHTING);
    // Nodes may be scaled, unevenly too (the crystal).
    gl_.glEnable(GL_NORMALIZE);
    gl_.glShadeModel(GL_SMOOTH);
    gl_.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kGlobalAmbient);
    gl_.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    gl_.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Stays bound for the nodes that follow; ApplyMaterial just switches texturing on or off.
    gl_.glBindTexture(GL_TEXTURE_2D, degreeScale_);
    gl_.glEnableClientState(GL_VERTEX_ARRAY);
    gl_.glEnableClientState(GL_NORMAL_ARRAY);
    gl_.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void SceneRenderer::SetUpLights(const scene::SceneNode& root, const Matrix4& view) {
    // Light positions are given in world coordinates, under the view matrix.
    gl_.glLoadMatrixd(view.m.data());
    // Lights take GL's units in tree order. One that is not shining still uses up a unit, and once
    // maxLights_ are taken further lights are left out.
    int next = 0;
    // A lambda cannot name itself, so it gets itself as an argument in order to recurse.
    auto place = [&](auto&& self, const scene::SceneNode& node) -> void {
        if (node.Kind() == scene::NodeKind::Light && next < maxLights_) {
            const scene::LightParams& l = node.Light();
            const GLenum light = GL_LIGHT0 + static_cast<GLenum>(next++);
            const scene::Vec3f p = node.WorldPosition();
            // With w = 1 this is a point in space, not a direction, so attenuation applies.
            const float position[4] = {p.x, p.y, p.z, 1.0f};
            gl_.glLightfv(light, GL_AMBIENT, Rgba(l.Ambient).data());
            gl_.glLightfv(light, GL_DIFFUSE, Rgba(l.Diffuse).data());
            gl_.glLightfv(light, GL_SPECULAR, Rgba(l.Specular).data());
            gl_.glLightfv(light, GL_POSITION, position);
            gl_.glLightf(light, GL_CONSTANT_ATTENUATION, l.ConstAttenuation);
            gl_.glLightf(light, GL_LINEAR_ATTENUATION, l.LinearAttenuation);
            gl_.glLightf(light, GL_QUADRATIC_ATTENUATION, l.QuadraticAttenuation);
            if (l.Shining)
                gl_.glEnable(light);
            else
                gl_.glDisable(light);
        }
        // Hidden nodes keep their lights shining: visibility is not looked at.
        for (const auto& child : node.Children())
            self(self, *child);
    };
    place(place, root);
    // Units that held a light in an earlier frame would otherwise go on shining.
    for (int i = next; i < maxLights_; ++i)
        gl_.glDisable(GL_LIGHT0 + static_cast<GLenum>(i));
}

// A hidden node hides its whole subtree, batches included, because the walk stops here.
void SceneRenderer::DrawNode(const scene::SceneNode& node, const scene::Frame& parentToWorld) {
    if (!node.Visible()) return;
    const scene::Frame toWorld = parentToWorld.Compose(node.LocalToParent());
    const Matrix4 modelView = camera_.View * Matrix4::FromFrame(toWorld);
    if (HasSurface(node.Kind())) {
        gl_.glLoadMatrixd(modelView.m.data());
        ApplyMaterial(node.GetMaterial());
        DrawShape(node);
    }
    for (const auto& child : node.Children())
        DrawNode(*child, toWorld);
    // The children have loaded their own matrices by now, so this node's matrix is passed on to be
    // loaded again.
    DrawBatches(node, modelView);
}

void SceneRenderer::DrawShape(const scene::SceneNode& node) {
    MeshBuffer& mesh = meshes_.MeshOf(node);
    if (mesh.Empty()) return;
    mesh.Bind(gl_);
    mesh.Draw(gl_);
}

void SceneRenderer::DrawBatches(const scene::SceneNode& node, const Matrix4& modelView) {
    const scene::SphereBatch* spheres = node.Spheres();
    const scene::LineBatch* lines = node.Lines();
    if (!spheres && !lines) return;
    gl_.glLoadMatrixd(modelView.m.data());
    // Replaces the material left by the last surface, with its blending and texture mode.
    ApplyMaterial(scene::Material{});
    if (spheres) {
        // Lengths are in device pixels: a view 800 wide at ratio 2 has a half width of 0.5 · 800 ·
        // 2 = 800.
        const SphereViewVolume volume{modelView,
                                      camera_.PixelsPerUnit * pixelRatio_,
                                      0.5 * size_.width() * pixelRatio_,
                                      0.5 * size_.height() * pixelRatio_,
                                      camera_.Near,
                                      camera_.Far,
                                      multisampled_};
        spheres_.Draw(*spheres, volume);
    }
    if (lines) lines_.Draw(*lines, pixelRatio_);
}

void SceneRenderer::ApplyMaterial(const scene::Material& material) {
    auto face = [&](GLenum side, const scene::MaterialFace& f) {
        gl_.glMaterialfv(side, GL_AMBIENT, Rgba(f.Ambient).data());
        gl_.glMaterialfv(side, GL_DIFFUSE, Rgba(f.Diffuse).data());
        gl_.glMaterialfv(side, GL_SPECULAR, Rgba(f.Specular).data());
        gl_.glMaterialfv(side, GL_EMISSION, Rgba(f.Emission).data());
        // GL accepts exponents from 0 to 128; outside that it reports an error and keeps the old
        // value.
        gl_.glMaterialf(side, GL_SHININESS, static_cast<float>(std::clamp(f.Shininess, 0, 128)));
    };
    face(GL_FRONT, material.Front);
    face(GL_BACK, material.Back);

    // Depth writing stays as SetUpState left it, so a blended surface hides what lies behind it
    // and is drawn later.
    if (material.Blend == scene::Blending::Transparency)
        gl_.glEnable(GL_BLEND);
    else
        gl_.glDisable(GL_BLEND);

    // Either mode puts the picture's colour in place of the lit one.
    switch (material.DegreeScale) {
    case scene::TextureMode::None:
        gl_.glDisable(GL_TEXTURE_2D);
        break;
    case scene::TextureMode::Replace:
        gl_.glEnable(GL_TEXTURE_2D);
        gl_.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        break;
    case scene::TextureMode::Decal:
        gl_.glEnable(GL_TEXTURE_2D);
        gl_.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
        break;
    }
}

} // namespace render
