/*
 * Copies a mesh into a vertex buffer and aims the fixed-function arrays at it. Upload comes first,
 * then Bind, then Draw, with the OpenGL context current.
 */
#include "render/MeshBuffer.h"

#include <cstddef>

namespace render {
namespace {
// While a buffer is bound, OpenGL reads pointer arguments as byte offsets into it.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
} // namespace

void MeshBuffer::Upload(const Mesh& mesh) {
    if (!buffer_.isCreated()) buffer_.create();
    buffer_.bind();
    buffer_.allocate(mesh.data(), static_cast<int>(mesh.size() * sizeof(MeshVertex)));
    buffer_.release();
    vertexCount_ = static_cast<int>(mesh.size());
}

void MeshBuffer::Bind(GlFunctions& gl) {
    buffer_.bind();
    constexpr int stride = sizeof(MeshVertex);
    gl.glVertexPointer(3, GL_FLOAT, stride, Offset(offsetof(MeshVertex, Position)));
    gl.glNormalPointer(GL_FLOAT, stride, Offset(offsetof(MeshVertex, Normal)));
    gl.glTexCoordPointer(2, GL_FLOAT, stride, Offset(offsetof(MeshVertex, TexCoord)));
}

} // namespace render
