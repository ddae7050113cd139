#pragma once

#include "render/GlFunctions.h"
#include "render/Mesh.h"

#include <QOpenGLBuffer>

namespace render {

// A mesh held in a vertex buffer of the current context.
class MeshBuffer {
public:
    void Upload(const Mesh& mesh);
    bool Empty() const { return vertexCount_ == 0; }
    // Points the enabled vertex, normal and texture-coordinate arrays at the buffer.
    void Bind(GlFunctions& gl);
    // Draws the triangles; the buffer must be bound.
    void Draw(GlFunctions& gl) const { gl.glDrawArrays(GL_TRIANGLES, 0, vertexCount_); }

private:
    QOpenGLBuffer buffer_{QOpenGLBuffer::VertexBuffer};
    int vertexCount_ = 0;
};

} // namespace render
