#pragma once

#include "render/GlFunctions.h"
#include "render/MeshBuffer.h"
#include "render/SphereLevelOfDetail.h"
#include "scene/SceneBatches.h"

#include <QOpenGLBuffer>

#include <optional>
#include <unordered_map>

namespace render {

// Draws sphere batches: centres and colours live in vertex buffers that are
// refilled only when the batch's geometry or colours change; spheres whose
// picture is a few pixels wide become lit points, the others instances of one
// shared sphere mesh. All spheres have the default material with their own
// diffuse colour.
class SphereBatchRenderer {
public:
    explicit SphereBatchRenderer(GlFunctions& gl);

    // The batch's frame must be loaded as the model-view matrix and `view` must
    // describe it, in device pixels. Leaves the colour material off.
    void Draw(const scene::SphereBatch& batch, const SphereViewVolume& view);
    // Frees the buffers of batches not drawn since the last call.
    void DropUnused();

private:
    struct BatchBuffers {
        QOpenGLBuffer centres{QOpenGLBuffer::VertexBuffer};
        QOpenGLBuffer colours{QOpenGLBuffer::VertexBuffer};
        std::optional<std::uint64_t> geometryRevision, colourRevision;
        // The draw lists hold until the geometry or the view changes.
        std::optional<SphereViewVolume> listedView;
        SphereDrawLists lists;
        bool used = true;
    };
    void Refresh(const scene::SphereBatch& batch, BatchBuffers& buffers);
    void DrawPoints(BatchBuffers& buffers, const SphereViewVolume& view);
    void DrawMeshes(const scene::SphereBatch& batch, const BatchBuffers& buffers);

    GlFunctions& gl_;
    MeshBuffer sphere_; // unit sphere with the batches' slices and stacks
    std::unordered_map<const scene::SphereBatch*, BatchBuffers> batches_;
};

} // namespace render
