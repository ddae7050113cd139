/*
 * Draws batches of spheres, some as GL points and others as copies of one shared unit sphere. Draw
 * first refreshes the buffers whose revision has changed, then sorts the spheres into lists if the
 * view or the geometry differs from last time, and finally draws points and meshes. Colours reach
 * the lighting through the colour material. A batch left out between two calls of DropUnused loses
 * its buffers.
 */
#include "render/SphereBatchRenderer.h"

#include "render/ShapeMesh.h"

#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace render {
namespace {

std::uint8_t ToByte(float c) {
    // The negated test sends NaN to 0 as well; 0.5 becomes 127.5, which rounds to 128.
    if (!(c > 0)) return 0;
    if (c >= 1) return 255;
    return static_cast<std::uint8_t>(std::lrint(c * 255.0f));
}

template <class T> void Fill(QOpenGLBuffer& buffer, std::span<const T> data) {
    if (!buffer.isCreated()) buffer.create();
    buffer.bind();
    buffer.allocate(data.data(), static_cast<int>(data.size() * sizeof(T)));
    buffer.release();
}

} // namespace

SphereBatchRenderer::SphereBatchRenderer(GlFunctions& gl) : gl_(gl) {}

void SphereBatchRenderer::Draw(const scene::SphereBatch& batch, const SphereViewVolume& view) {
    if (batch.Size() == 0) return;
    BatchBuffers& buffers = batches_[&batch];
    buffers.used = true;
    // Comes before the view check because new geometry resets listedView and so forces new lists.
    Refresh(batch, buffers);
    if (buffers.listedView != view) {
        ClassifySpheres(batch.Positions(), batch.Radii(), batch.HiddenFlags(), view, buffers.lists);
        buffers.listedView = view;
    }
    // The tracked parameter is chosen before tracking is enabled, since enabling copies the
    // current colour into the material at once.
    gl_.glColorMaterial(GL_FRONT, GL_DIFFUSE);
    gl_.glEnable(GL_COLOR_MATERIAL);
    DrawPoints(buffers, view);
    DrawMeshes(batch, buffers);
    gl_.glDisable(GL_COLOR_MATERIAL);
}

void SphereBatchRenderer::Refresh(const scene::SphereBatch& batch, BatchBuffers& buffers) {
    if (buffers.geometryRevision != batch.GeometryRevision()) {
        Fill(buffers.centres, batch.Positions());
        buffers.geometryRevision = batch.GeometryRevision();
        buffers.listedView.reset();
    }
    if (buffers.colourRevision != batch.ColourRevision()) {
        std::vector<std::array<std::uint8_t, 4>> rgba(batch.Size());
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            const scene::Color4f c = batch.Diffuse(i);
            rgba[i] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        }
        Fill(buffers.colours, std::span<const std::array<std::uint8_t, 4>>(rgba));
        buffers.colourRevision = batch.ColourRevision();
    }
    // Built once and shared by all batches; DrawMeshes scales it by the sphere's radius.
    if (sphere_.Empty()) {
        scene::ShapeParams unit;
        unit.Radius = 1;
        unit.Slices = scene::SphereBatch::Slices;
        unit.Stacks = scene::SphereBatch::Stacks;
        sphere_.Upload(BuildShapeMesh(scene::NodeKind::Sphere, unit));
    }
}

void SphereBatchRenderer::DrawPoints(BatchBuffers& buffers, const SphereViewVolume& view) {
    // A point is lit as the middle of its sphere: with the normal facing the eye.
    const scene::Vec3d n = view.ModelView.ApplyTransposedDirection({0, 0, 1});
    // GL multiplies normals by the inverse transpose of the modelview matrix, which undoes the
    // transpose applied here and gives (0, 0, 1) in eye space.
    gl_.glNormal3d(n.x, n.y, n.z);
    // With the array on, its normals would be used instead of the one just set.
    gl_.glDisableClientState(GL_NORMAL_ARRAY);
    gl_.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl_.glEnableClientState(GL_COLOR_ARRAY);
    buffers.centres.bind();
    gl_.glVertexPointer(3, GL_FLOAT, 0, nullptr);
    buffers.colours.bind();
    gl_.glColorPointer(4, GL_UNSIGNED_BYTE, 0, nullptr);
    // The pointers remember the buffer bound when they were set, so it can be released before
    // drawing.
    buffers.colours.release();
    for (std::size_t i = 0; i < buffers.lists.Points.size(); ++i) {
        const auto& indices = buffers.lists.Points[i];
        if (indices.empty()) continue;
        // List i holds the points i + 1 pixels wide, so list 0 has size 1.
        gl_.glPointSize(static_cast<float>(i + 1));
        gl_.glDrawElements(GL_POINTS, static_cast<int>(indices.size()), GL_UNSIGNED_INT, indices.data());
    }
    // Restores the arrays that SetUpState enables once per frame and that mesh drawing expects.
    gl_.glDisableClientState(GL_COLOR_ARRAY);
    gl_.glEnableClientState(GL_NORMAL_ARRAY);
    gl_.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void SphereBatchRenderer::DrawMeshes(const scene::SphereBatch& batch, const BatchBuffers& buffers) {
    if (buffers.lists.Meshes.empty()) return;
    sphere_.Bind(gl_);
    for (std::uint32_t i : buffers.lists.Meshes) {
        const scene::Color4f c = batch.Diffuse(i);
        const scene::Vec3f p = batch.Position(i);
        const float r = batch.Radius(i);
        gl_.glColor4f(c.r, c.g, c.b, c.a);
        // Without the push and pop each sphere's shift and scale would add to the one before.
        gl_.glPushMatrix();
        gl_.glTranslatef(p.x, p.y, p.z);
        gl_.glScalef(r, r, r);
        sphere_.Draw(gl_);
        gl_.glPopMatrix();
    }
}

void SphereBatchRenderer::DropUnused() {
    // The shared sphere stays; just the buffers of undrawn batches go.
    std::erase_if(batches_, [](const auto& item) { return !item.second.used; });
    for (auto& [batch, buffers] : batches_)
        buffers.used = false;
}

} // namespace render
