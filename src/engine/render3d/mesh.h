#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Velkar::Engine {

class GpuMesh;

// One corner of a triangle. `mask` says how much of each dye channel (red, green, blue, tattoo)
// a skin may pour over the vertex colour, so one mesh can be recoloured without being rebuilt.
struct Vertex3D {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 mask{0.0f};
    // Index into the bone palette of a skinned mesh; 0 for a plain mesh.
    float bone = 0.0f;
};

// An axis-aligned box; empty until the first point is added.
struct Bounds3D {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;

    void Add(const glm::vec3& point);
    void Add(const Bounds3D& other);
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    // The box that holds this one after `transform`.
    Bounds3D Transformed(const glm::mat4& transform) const;
};

// Triangles built on the CPU and uploaded to the GPU the first time they are drawn.
class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) noexcept;
    Mesh& operator=(Mesh&&) noexcept;

    std::vector<Vertex3D> vertices;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
    // Kept until the mesh is marked changed or its vertex list is replaced or resized: the 3D pass
    // asks for it for every renderer and camera of every frame.
    Bounds3D Bounds() const;

    // Adds `other`, moved by `transform` (normals follow the inverse transpose).
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
    void SetColor(const glm::vec4& color);
    void SetMask(const glm::vec4& mask);
    void SetBone(int bone);
    // Splits shared corners so each triangle gets its own face normal: the faceted low-poly look.
    void Flatten();
    // Recomputes smooth normals from the triangles around each shared vertex.
    void ComputeSmoothNormals();

    // Call after editing vertices or indices of a mesh that was drawn already.
    void MarkChanged() { ++version; }
    uint64_t Version() const { return version; }

    // The uploaded copy, owned by the mesh; made by the renderer when it first draws the mesh.
    GpuMesh* Gpu() const { return gpu.get(); }
    void SetGpu(std::unique_ptr<GpuMesh> value) const;

private:
    uint64_t version = 1;
    mutable std::unique_ptr<GpuMesh> gpu;
    mutable Bounds3D cachedBounds;
    mutable uint64_t boundsVersion = 0;
    mutable const Vertex3D* boundsData = nullptr;
    mutable size_t boundsCount = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace Velkar::Engine
