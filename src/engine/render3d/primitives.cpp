#include "engine/render3d/primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Velkar::Engine::Primitives {
namespace {

constexpr float kTau = glm::two_pi<float>();

thread_local float detail = 1.0f;

// `count` steps of a curve at the current detail, never below `fewest` unless asked for fewer.
int Detailed(int count, int fewest) {
    if (detail >= 1.0f || count <= fewest) return count;
    return std::max(fewest, int(std::lround(float(count) * detail)));
}

uint32_t AddVertex(Mesh& mesh, const glm::vec3& position, const glm::vec3& normal,
                   const glm::vec2& uv, const glm::vec4& color) {
    mesh.vertices.push_back({position, normal, uv, color, glm::vec4(0.0f)});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Two triangles a-b-c, a-c-d, counter-clockwise seen from outside.
void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// A grid of (columns+1) x (rows+1) vertices whose positions come from `place(u, v)` with u and v
// in 0..1, joined into quads. The grid wraps a surface counter-clockwise when u runs to the right
// of v seen from outside.
template <typename Place>
void AddGrid(Mesh& mesh, int columns, int rows, const glm::vec4& color, Place place) {
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const glm::vec2 uv{float(column) / float(columns), float(row) / float(rows)};
            auto [position, normal] = place(uv.x, uv.y);
            AddVertex(mesh, position, normal, uv, color);
        }
    }
    const auto stride = static_cast<uint32_t>(columns + 1);
    // Rows that shrink to a point (the poles of a sphere) would leave slivers with no area.
    const auto addUnlessCollapsed = [&](uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3& pa = mesh.vertices[a].position;
        const glm::vec3& pb = mesh.vertices[b].position;
        const glm::vec3& pc = mesh.vertices[c].position;
        const float scale = glm::length(pb - pa) + glm::length(pc - pa) + 1e-30f;
        if (glm::length(glm::cross(pb - pa, pc - pa)) > 1e-5f * scale * scale) {
            AddTriangle(mesh, a, b, c);
        }
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const uint32_t a = first + uint32_t(row) * stride + uint32_t(column);
            addUnlessCollapsed(a, a + 1, a + 1 + stride);
            addUnlessCollapsed(a, a + 1 + stride, a + stride);
        }
    }
}

struct Placed {
    glm::vec3 position;
    glm::vec3 normal;
};

// A flat disc facing `up` (+1 or -1 along y) at height y.
void AddDisc(Mesh& mesh, float radius, float y, float up, int segments, const glm::vec4& color) {
    const glm::vec3 normal{0.0f, up, 0.0f};
    const uint32_t centre = AddVertex(mesh, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f}, color);
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i < segments; ++i) {
        const float angle = kTau * float(i) / float(segments);
        const glm::vec2 ring{std::cos(angle), std::sin(angle)};
        AddVertex(mesh, {ring.x * radius, y, ring.y * radius}, normal,
                  {0.5f + ring.x * 0.5f, 0.5f + ring.y * 0.5f}, color);
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = first + uint32_t(i);
        const uint32_t b = first + uint32_t((i + 1) % segments);
        // Angles grow from +x toward +z, which is clockwise seen from above.
        if (up > 0.0f) {
            AddTriangle(mesh, centre, b, a);
        } else {
            AddTriangle(mesh, centre, a, b);
        }
    }
}

}  // namespace

DetailScope::DetailScope(float share) : previous(detail) {
    detail = std::clamp(share, 0.0f, 1.0f);
}

DetailScope::~DetailScope() {
    detail = previous;
}

Mesh Box(const glm::vec3& size, const glm::vec4& color) {
    Mesh mesh;
    const glm::vec3 half = size * 0.5f;
    // Each face: its normal and two axes spanning it, chosen so that u x v = normal.
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& normal : normals) {
        const glm::vec3 helper =
            std::abs(normal.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 u = glm::cross(helper, normal);
        const glm::vec3 v = glm::cross(normal, u);
        const glm::vec3 centre = normal * half;
        const auto corner = [&](float su, float sv) {
            return centre + u * half * su + v * half * sv;
        };
        const uint32_t a = AddVertex(mesh, corner(-1, -1), normal, {0, 0}, color);
        const uint32_t b = AddVertex(mesh, corner(1, -1), normal, {1, 0}, color);
        const uint32_t c = AddVertex(mesh, corner(1, 1), normal, {1, 1}, color);
        const uint32_t d = AddVertex(mesh, corner(-1, 1), normal, {0, 1}, color);
        AddQuad(mesh, a, b, c, d);
    }
    return mesh;
}

Mesh RoundedBox(const glm::vec3& size, float radius, int segments, const glm::vec4& color) {
    const glm::vec3 half = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = Detailed(std::max(segments, 1), 1);
    if (radius <= 0.0f) return Box(size, color);
    const glm::vec3 inner = half - glm::vec3(radius);
    // Samples along one side of a face, from -1 to 1: `segments` steps over each rounded edge and
    // one across the flat middle, so edges stay round however long the side is.
    const auto sample = [&](int index, float halfLength) {
        const float innerHalf = halfLength - radius;
        if (index <= segments) {
            const float angle = glm::half_pi<float>() * float(segments - index) / float(segments);
            return -innerHalf - radius * std::sin(angle);
        }
        const float angle = glm::half_pi<float>() * float(index - segments - 1) / float(segments);
        return innerHalf + radius * std::sin(angle);
    };
    Mesh mesh;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    const int steps = 2 * segments + 1;
    for (const glm::vec3& faceNormal : normals) {
        const glm::vec3 helper =
            std::abs(faceNormal.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 u = glm::cross(helper, faceNormal);
        const glm::vec3 v = glm::cross(faceNormal, u);
        const float halfU = glm::dot(glm::abs(u), half);
        const float halfV = glm::dot(glm::abs(v), half);
        const float halfN = glm::dot(glm::abs(faceNormal), half);
        AddGrid(mesh, steps, steps, color, [&](float su, float sv) {
            const int iu = int(std::lround(su * float(steps)));
            const int iv = int(std::lround(sv * float(steps)));
            const glm::vec3 point =
                u * sample(iu, halfU) + v * sample(iv, halfV) + faceNormal * halfN;
            // Pull every point onto the box shrunk by the radius, then push it out by the radius
            // along the way it left: the surface is the inner box swept by a ball.
            const glm::vec3 core = glm::clamp(point, -inner, inner);
            const glm::vec3 out = point - core;
            const float length = glm::length(out);
            const glm::vec3 normal = length > 1e-6f ? out / length : faceNormal;
            return Placed{core + normal * radius, normal};
        });
    }
    return mesh;
}

Mesh Sphere(float radius, int segments, int rings, const glm::vec4& color) {
    segments = Detailed(std::max(segments, 3), 8);
    rings = Detailed(std::max(rings, 2), 5);
    Mesh mesh;
    AddGrid(mesh, segments, rings, color, [&](float u, float v) {
        // v runs from the south pole to the north pole, u around from +x toward -z.
        const float polar = glm::pi<float>() * (1.0f - v);
        const float azimuth = kTau * u;
        const glm::vec3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                               -std::sin(polar) * std::sin(azimuth)};
        return Placed{normal * radius, normal};
    });
    return mesh;
}

Mesh Cylinder(float radiusBottom, float radiusTop, float height, int segments,
              const glm::vec4& color, bool caps) {
    segments = Detailed(std::max(segments, 3), 6);
    Mesh mesh;
    const float halfHeight = height * 0.5f;
    // The side's normal leans by the slope so shading follows a cone's surface.
    const float slope = (radiusBottom - radiusTop) / std::max(height, 1e-6f);
    AddGrid(mesh, segments, 1, color, [&](float u, float v) {
        const float azimuth = kTau * u;
        const glm::vec2 ring{std::cos(azimuth), -std::sin(azimuth)};
        const float radius = radiusBottom + (radiusTop - radiusBottom) * v;
        const glm::vec3 normal = glm::normalize(glm::vec3(ring.x, slope, ring.y));
        return Placed{{ring.x * radius, -halfHeight + height * v, ring.y * radius}, normal};
    });
    if (caps) {
        if (radiusTop > 0.0f) AddDisc(mesh, radiusTop, halfHeight, 1.0f, segments, color);
        if (radiusBottom > 0.0f) AddDisc(mesh, radiusBottom, -halfHeight, -1.0f, segments, color);
    }
    return mesh;
}

Mesh Cone(float radius, float height, int segments, const glm::vec4& color) {
    return Cylinder(radius, 0.0f, height, segments, color, true);
}

Mesh Capsule(float radius, float height, int segments, int capRings, const glm::vec4& color) {
    segments = Detailed(std::max(segments, 3), 8);
    capRings = Detailed(std::max(capRings, 1), 3);
    const float halfBody = std::max(height * 0.5f - radius, 0.0f);
    Mesh mesh;
    // One grid from the bottom pole to the top: a cap's rings, the body's one step, a cap's rings.
    const int rows = capRings * 2 + 1;
    AddGrid(mesh, segments, rows, color, [&](float u, float v) {
        const int row = int(std::lround(v * float(rows)));
        const float azimuth = kTau * u;
        float polar;
        float centreY;
        if (row <= capRings) {
            polar = glm::pi<float>() - glm::half_pi<float>() * float(row) / float(capRings);
            centreY = -halfBody;
        } else {
            polar = glm::half_pi<float>() * float(rows - row) / float(capRings);
            centreY = halfBody;
        }
        const glm::vec3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                               -std::sin(polar) * std::sin(azimuth)};
        return Placed{normal * radius + glm::vec3(0.0f, centreY, 0.0f), normal};
    });
    return mesh;
}

Mesh Plane(float width, float depth, int divisions, const glm::vec4& color) {
    divisions = std::max(divisions, 1);
    Mesh mesh;
    AddGrid(mesh, divisions, divisions, color, [&](float u, float v) {
        // u along +x, v along -z: seen from above that turns counter-clockwise.
        return Placed{{(u - 0.5f) * width, 0.0f, (0.5f - v) * depth}, {0.0f, 1.0f, 0.0f}};
    });
    return mesh;
}

Mesh Torus(float majorRadius, float minorRadius, int segments, int sides, const glm::vec4& color) {
    segments = Detailed(std::max(segments, 3), 12);
    sides = Detailed(std::max(sides, 3), 5);
    Mesh mesh;
    AddGrid(mesh, segments, sides, color, [&](float u, float v) {
        const float around = kTau * u;
        const float tube = kTau * v;
        const glm::vec3 direction{std::cos(around), 0.0f, -std::sin(around)};
        const glm::vec3 normal = direction * -std::cos(tube) + glm::vec3(0, -std::sin(tube), 0);
        return Placed{direction * majorRadius + normal * minorRadius, normal};
    });
    return mesh;
}

Mesh Disc(float radius, int segments, const glm::vec4& centre, const glm::vec4& rim) {
    segments = std::max(segments, 3);
    Mesh mesh;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const uint32_t middle = AddVertex(mesh, glm::vec3(0.0f), up, {0.5f, 0.5f}, centre);
    // A middle ring keeps the fade soft instead of a straight ramp from centre to rim.
    const float rings[2] = {0.55f, 1.0f};
    for (const float ring : rings) {
        const glm::vec4 color = glm::mix(centre, rim, ring * ring);
        for (int i = 0; i < segments; ++i) {
            const float angle = kTau * float(i) / float(segments);
            const glm::vec2 at{std::cos(angle), std::sin(angle)};
            AddVertex(mesh, {at.x * radius * ring, 0.0f, at.y * radius * ring}, up,
                      {0.5f + at.x * 0.5f * ring, 0.5f + at.y * 0.5f * ring}, color);
        }
    }
    const auto inner = [&](int i) { return middle + 1 + uint32_t(i % segments); };
    const auto outer = [&](int i) { return middle + 1 + uint32_t(segments + i % segments); };
    for (int i = 0; i < segments; ++i) {
        AddTriangle(mesh, middle, inner(i + 1), inner(i));
        AddQuad(mesh, inner(i), inner(i + 1), outer(i + 1), outer(i));
    }
    return mesh;
}

Mesh Wedge(const glm::vec3& size, const glm::vec4& color) {
    Mesh mesh;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 p[6] = {
        {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z},  // bottom: back left, back right
        {-h.x, -h.y, h.z},  {-h.x, h.y, -h.z}, {h.x, h.y, -h.z},  // front right, front left; top
    };
    const auto face = [&](std::initializer_list<int> corners) {
        std::vector<uint32_t> ids;
        const glm::vec3 a = p[*corners.begin()];
        const glm::vec3 b = p[*(corners.begin() + 1)];
        const glm::vec3 c = p[*(corners.begin() + 2)];
        const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        for (int index : corners) ids.push_back(AddVertex(mesh, p[index], normal, {0, 0}, color));
        if (ids.size() == 4) {
            AddQuad(mesh, ids[0], ids[1], ids[2], ids[3]);
        } else {
            AddTriangle(mesh, ids[0], ids[1], ids[2]);
        }
    };
    face({0, 1, 2, 3});  // bottom
    face({1, 0, 4, 5});  // back
    face({3, 2, 5, 4});  // slope
    face({0, 3, 4});     // left
    face({2, 1, 5});     // right
    return mesh;
}

}  // namespace Velkar::Engine::Primitives
