#pragma once

#include <cstdint>

#include "engine/render/gl/buffer.h"

namespace Velkar::Engine {

class Mesh;

// The uploaded copy of a Mesh: a vertex array over one vertex and one index buffer.
class GpuMesh {
public:
    GpuMesh();
    // Uploads `mesh` if it changed since the last upload.
    void Sync(const Mesh& mesh);
    void Draw() const;
    uint64_t UploadedVersion() const { return uploadedVersion; }

private:
    VertexArray vertexArray;
    Buffer vertexBuffer;
    Buffer indexBuffer;
    int indexCount = 0;
    uint64_t uploadedVersion = 0;
};

// Attribute slots shared by the mesh upload and the shaders.
enum MeshAttribute : unsigned {
    kAttributePosition = 0,
    kAttributeNormal = 1,
    kAttributeUv = 2,
    kAttributeColor = 3,
    kAttributeMask = 4,
    kAttributeBone = 5,
};

}  // namespace Velkar::Engine
