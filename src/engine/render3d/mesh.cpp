/*
 * Builds and edits triangle lists in memory and works out the boxes around them. Vertices are
 * transformed, recoloured or split on the CPU, and indices are read three at a time, so an
 * incomplete triple at the end is ignored. The lists are public, so nothing notices a direct edit;
 * the editing methods here finish with MarkChanged, and the raised version makes Bounds measure
 * again. The GPU copy and the cached box are mutable side data that a const mesh can still
 * receive.
 */
#include "engine/render3d/mesh.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render3d/gpu_mesh.h"

namespace Velkar::Engine {

void Bounds3D::Add(const glm::vec3& point) {
    // An empty box holds zeros, so without this branch the origin would count as a point of every
    // box.
    if (empty) {
        min = max = point;
        empty = false;
        return;
    }
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds3D::Add(const Bounds3D& other) {
    if (other.empty) return;
    Add(other.min);
    Add(other.max);
}

Bounds3D Bounds3D::Transformed(const glm::mat4& transform) const {
    Bounds3D result;
    if (empty) return result;
    // A rotation can make any corner the outermost one, so all eight are moved. The bits of
    // `corner` pick the sides: 5 is binary 101, giving max.x, min.y, max.z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                              corner & 4 ? max.z : min.z};
        result.Add(glm::vec3(transform * glm::vec4(point, 1.0f)));
    }
    return result;
}

// Defined here, where GpuMesh is a complete type, because the unique_ptr must be able to delete
// it; the header only declares that class.
Mesh::Mesh() = default;
Mesh::~Mesh() = default;
Mesh::Mesh(Mesh&&) noexcept = default;
Mesh& Mesh::operator=(Mesh&&) noexcept = default;

// A copy is new geometry: it gets its own upload when drawn.
Mesh::Mesh(const Mesh& other) : vertices(other.vertices), indices(other.indices) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        vertices = other.vertices;
        indices = other.indices;
        // Raises this mesh's own count instead of taking the other's, so the new geometry does not
        // share a number with the old.
        MarkChanged();
    }
    return *this;
}

void Mesh::SetGpu(std::unique_ptr<GpuMesh> value) const {
    gpu = std::move(value);
}

Bounds3D Mesh::Bounds() const {
    // The version starts at 1 and boundsVersion at 0, so the first call measures. A position
    // edited in place without MarkChanged passes all three tests and returns the old box.
    if (boundsVersion == version && boundsData == vertices.data() && boundsCount == vertices.size())
        return cachedBounds;
    Bounds3D bounds;
    for (const Vertex3D& vertex : vertices) bounds.Add(vertex.position);
    cachedBounds = bounds;
    boundsVersion = version;
    boundsData = vertices.data();
    boundsCount = vertices.size();
    return bounds;
}

namespace {

// Room for `more` items beyond those held. Figures and scenery are merged from many parts one
// after another, so the room grows by doubling: reserving exactly what each part needed moved
// every point held so far again for every part.
template <class T>
void ReserveMore(std::vector<T>& items, size_t more) {
    const size_t needed = items.size() + more;
    // With 90 held and room for 100, 20 more reserves 200, while 150 more reserves the 240 needed.
    if (needed > items.capacity()) items.reserve(std::max(needed, 2 * items.capacity()));
}

}  // namespace

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // Taken before any vertex is added: with 4 vertices held, the other mesh's index 2 becomes 6.
    const auto base = static_cast<uint32_t>(vertices.size());
    // Keeps normals perpendicular under uneven scaling: stretching x by 2 halves a normal's x
    // before it is normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns triangles inside out; swap two corners to keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    ReserveMore(vertices, other.vertices.size());
    for (Vertex3D vertex : other.vertices) {
        vertex.position = glm::vec3(transform * glm::vec4(vertex.position, 1.0f));
        const glm::vec3 normal = normalMatrix * vertex.normal;
        const float length = glm::length(normal);
        vertex.normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
        vertices.push_back(vertex);
    }
    ReserveMore(indices, other.indices.size());
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
    MarkChanged();
}

void Mesh::SetColor(const glm::vec4& color) {
    for (Vertex3D& vertex : vertices) vertex.color = color;
    MarkChanged();
}

void Mesh::SetMask(const glm::vec4& mask) {
    for (Vertex3D& vertex : vertices) vertex.mask = mask;
    MarkChanged();
}

void Mesh::SetBone(int bone) {
    for (Vertex3D& vertex : vertices) vertex.bone = static_cast<float>(bone);
    MarkChanged();
}

void Mesh::Flatten() {
    // Built aside because corners are still being read from the old vertices. Two triangles
    // sharing an edge, 4 vertices and 6 indices, become 6 vertices numbered 0 to 5.
    std::vector<Vertex3D> flat;
    flat.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex3D a = vertices[indices[i]];
        Vertex3D b = vertices[indices[i + 1]];
        Vertex3D c = vertices[indices[i + 2]];
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        const float length = glm::length(cross);
        // A degenerate triangle keeps the normal its corners had.
        if (length > 1e-12f) a.normal = b.normal = c.normal = cross / length;
        flat.push_back(a);
        flat.push_back(b);
        flat.push_back(c);
    }
    vertices = std::move(flat);
    indices.resize(vertices.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint32_t>(i);
    MarkChanged();
}

void Mesh::ComputeSmoothNormals() {
    // Sums are kept per vertex index, not per position, so corners split by Flatten are not
    // smoothed together.
    std::vector<glm::vec3> sums(vertices.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = vertices[indices[i]].position;
        const glm::vec3& b = vertices[indices[i + 1]].position;
        const glm::vec3& c = vertices[indices[i + 2]].position;
        // Weighted by area, so slivers do not tilt the result.
        const glm::vec3 cross = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) sums[indices[i + k]] += cross;
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float length = glm::length(sums[i]);
        // A vertex that no triangle uses, or whose sums cancel out, keeps its earlier normal.
        if (length > 1e-12f) vertices[i].normal = sums[i] / length;
    }
    MarkChanged();
}

}  // namespace Velkar::Engine
