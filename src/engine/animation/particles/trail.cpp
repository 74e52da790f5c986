/*
 * Records where a node has been and draws that path as a ribbon turned towards the camera.
 * LateUpdate feeds Advance, which ages and drops points and adds a new one when the node has moved
 * far enough. Collect3D works on a copy of those points with the current position appended, so
 * drawing for several cameras leaves the record unchanged. Points stay ordered from oldest to
 * newest, which the ribbon's direction depends on.
 */
#include "engine/animation/particles/trail.h"

#include <glm/geometric.hpp>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/render3d/camera_math.h"
#include "engine/render3d/material.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/renderer3d.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"

namespace Velkar::Engine {

// Copies the look but not the recorded points, meshes or material, so a copy starts with no path
// behind it.
Trail::Trail(const Trail& other)
    : Component(other),
      seconds(other.seconds),
      widthStart(other.widthStart),
      widthEnd(other.widthEnd),
      colourStart(other.colourStart),
      colourEnd(other.colourEnd),
      minDistance(other.minDistance),
      emitting(other.emitting),
      additive(other.additive) {}

Trail::~Trail() = default;

void Trail::OnEnable() {
    points.clear();
}

void Trail::LateUpdate() {
    // After the frame's moves (tweens, animators), so the head sits where the node is drawn.
    const Loop* loop = Loop::TryCurrent();
    if (loop) Advance(static_cast<float>(loop->Time().DeltaMs() / 1000.0));
}

void Trail::Advance(float step) {
    for (auto& point : points) point.age += step;
    // Removal keeps the order of the remaining points, so back() below is still the newest.
    std::erase_if(points, [this](const Point& p) { return p.age >= seconds; });
    // With emission off the points above still age, so the ribbon shrinks away instead of
    // vanishing at once.
    if (!emitting || !GetNode()) return;
    const glm::vec3 here = GetNode()->WorldPosition();
    if (points.empty() || glm::distance(points.back().position, here) >= minDistance) {
        points.push_back({here, 0});
    }
}

void Trail::Collect3D(std::vector<DrawItem3D>& items, const CameraLens& lens) {
    if (!GetNode()) return;
    // The head follows the node exactly, between kept points.
    std::vector<Point> path = points;
    const glm::vec3 head = GetNode()->WorldPosition();
    if (emitting && (path.empty() || glm::distance(path.back().position, head) > 1e-4f)) {
        path.push_back({head, 0});
    }
    // A band needs two cross-sections; leaving here also avoids taking a mesh for nothing.
    if (path.size() < 2) return;
    if (!material) material = ParticleMaterial(additive);

    const std::uint64_t frame = Loop::TryCurrent() ? Loop::TryCurrent()->Time().FrameCount() : 0;
    if (frame != meshFrame) {
        meshFrame = frame;
        meshesUsed = 0;
    }
    if (meshesUsed == meshes.size()) meshes.push_back(std::make_unique<Mesh>());
    Mesh& mesh = *meshes[meshesUsed++];
    mesh.vertices.clear();
    mesh.indices.clear();

    const glm::vec3 eye = lens.Position();
    for (std::size_t i = 0; i < path.size(); ++i) {
        const glm::vec3 at = path[i].position;
        // The direction at a point runs from its previous to its next neighbour, which smooths
        // corners; the clamped indices make the two ends use their single neighbour.
        const glm::vec3 ahead = path[std::min(i + 1, path.size() - 1)].position;
        const glm::vec3 behind = path[i == 0 ? 0 : i - 1].position;
        glm::vec3 along = ahead - behind;
        if (glm::length(along) < 1e-6f) along = glm::vec3(0, 1, 0);
        glm::vec3 side = glm::cross(glm::normalize(along), eye - at);
        // Looking straight along the ribbon makes the cross product vanish, so a fixed side is
        // used instead.
        side = glm::length(side) < 1e-6f ? glm::vec3(1, 0, 0) : glm::normalize(side);
        // 0 at the tail, 1 at the head.
        const float fresh = seconds > 0 ? 1.0f - std::min(path[i].age / seconds, 1.0f) : 1.0f;
        // With the default 0.3 s and widths of 0.25 to 0, a point aged 0.15 s has fresh 0.5 and a
        // width of 0.125.
        const float width = widthEnd + (widthStart - widthEnd) * fresh;
        const glm::vec4 colour = colourEnd + (colourStart - colourEnd) * fresh;
        Vertex3D left;
        left.position = at - side * (width * 0.5f);
        left.normal = glm::normalize(eye - at);
        left.color = colour;
        Vertex3D right = left;
        right.position = at + side * (width * 0.5f);
        mesh.vertices.push_back(left);
        mesh.vertices.push_back(right);
        if (i > 0) {
            // Each point adds two vertices, so a segment joins the previous pair (a, a + 1) to
            // this one (a + 2, a + 3) with two triangles.
            const auto a = static_cast<std::uint32_t>(2 * (i - 1));
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    mesh.MarkChanged();
    items.push_back(DrawItem3D{&mesh, material.get(), glm::mat4(1.0f)});
}

}  // namespace Velkar::Engine
