#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render3d/mesh.h"

// Meshes generated in code. Every shape is centred on its origin with y up, unless said otherwise,
// and carries one vertex colour. Curved shapes have smooth normals; call Flatten() for facets.
namespace Velkar::Engine::Primitives {

inline constexpr glm::vec4 kWhite{1.0f};

// While one lives, the curved shapes made on its thread take `share` of the segments, rings and
// sides they are asked for, though not fewer than keep them round (six around a sphere, five
// around a cylinder) nor more than asked: copies of a figure to be drawn a few dozen pixels tall,
// where finer facets cannot show.
class DetailScope {
public:
    explicit DetailScope(float share);
    ~DetailScope();
    DetailScope(const DetailScope&) = delete;
    DetailScope& operator=(const DetailScope&) = delete;

private:
    float previous;
};

Mesh Box(const glm::vec3& size, const glm::vec4& color = kWhite);
// A box whose edges are rounded with `radius` (clamped to half the smallest side).
Mesh RoundedBox(const glm::vec3& size, float radius, int segments = 3,
                const glm::vec4& color = kWhite);
Mesh Sphere(float radius, int segments = 12, int rings = 8, const glm::vec4& color = kWhite);
// Stands on y = -height/2 .. +height/2; a top radius of 0 gives a cone.
Mesh Cylinder(float radiusBottom, float radiusTop, float height, int segments = 12,
              const glm::vec4& color = kWhite, bool caps = true);
Mesh Cone(float radius, float height, int segments = 12, const glm::vec4& color = kWhite);
// `height` is the full length, caps included.
Mesh Capsule(float radius, float height, int segments = 12, int capRings = 4,
             const glm::vec4& color = kWhite);
// Lies in the xz plane facing +y.
Mesh Plane(float width, float depth, int divisions = 1, const glm::vec4& color = kWhite);
// Lies in the xz plane around the y axis.
Mesh Torus(float majorRadius, float minorRadius, int segments = 16, int sides = 8,
           const glm::vec4& color = kWhite);
// A flat disc in the xz plane facing +y whose colour runs from `centre` to `rim`: with a clear
// rim it is the soft shadow under a figure.
Mesh Disc(float radius, int segments, const glm::vec4& centre, const glm::vec4& rim);
// A ramp: full height at -z, falling to nothing at +z.
Mesh Wedge(const glm::vec3& size, const glm::vec4& color = kWhite);

}  // namespace Velkar::Engine::Primitives
