/*
 * Keeps a mesh's vertices and indices in GL buffers and draws them as indexed triangles. The
 * constructor records the vertex layout once; Sync then refills the buffers when the mesh's
 * version differs from the uploaded one, and Draw uses the index count stored by the last Sync.
 */
#include "engine/render3d/gpu_mesh.h"

#include <cstddef>

#include "engine/render/gl/gl.h"
#include "engine/render3d/mesh.h"

namespace Velkar::Engine {

GpuMesh::GpuMesh()
    : vertexBuffer(BufferKind::Vertex, BufferUsage::Static),
      indexBuffer(BufferKind::Index, BufferUsage::Static) {
    // The vertex array must be bound first, as it records the index buffer, and each attribute
    // remembers the vertex buffer bound at that moment.
    vertexArray.Bind();
    vertexBuffer.Bind();
    indexBuffer.Bind();
    constexpr std::size_t stride = sizeof(Vertex3D);
    vertexArray.Attribute(kAttributePosition, 3, AttributeType::Float, stride,
                          offsetof(Vertex3D, position));
    vertexArray.Attribute(kAttributeNormal, 3, AttributeType::Float, stride,
                          offsetof(Vertex3D, normal));
    vertexArray.Attribute(kAttributeUv, 2, AttributeType::Float, stride, offsetof(Vertex3D, uv));
    vertexArray.Attribute(kAttributeColor, 4, AttributeType::Float, stride,
                          offsetof(Vertex3D, color));
    vertexArray.Attribute(kAttributeMask, 4, AttributeType::Float, stride,
                          offsetof(Vertex3D, mask));
    vertexArray.Attribute(kAttributeBone, 1, AttributeType::Float, stride,
                          offsetof(Vertex3D, bone));
    VertexArray::Unbind();
}

void GpuMesh::Sync(const Mesh& mesh) {
    if (uploadedVersion == mesh.Version()) return;
    // Index buffer bindings belong to the bound vertex array, so uploading under another one would
    // disturb that one.
    vertexArray.Bind();
    vertexBuffer.Upload(std::span<const Vertex3D>(mesh.vertices));
    indexBuffer.Upload(std::span<const uint32_t>(mesh.indices));
    VertexArray::Unbind();
    indexCount = static_cast<int>(mesh.indices.size());
    uploadedVersion = mesh.Version();
}

void GpuMesh::Draw() const {
    // Also covers a mesh that was never synced.
    if (indexCount == 0) return;
    vertexArray.Bind();
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace Velkar::Engine
