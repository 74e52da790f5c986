/*
 * Finds the nearest collider that a ray meets. Raycast3D walks the node trees, drops nodes by
 * layer mask and asks each enabled collider for its distance, which Raycast works out from the
 * node's world matrix. It keeps only the best hit so far, so the order of the roots matters only
 * for ties.
 */
#include "engine/render3d/scene/collider3d.h"

#include <glm/geometric.hpp>

#include "engine/scene/node.h"

namespace Velkar::Engine {

std::optional<float> Collider3D::Raycast(const Ray& ray) const {
    const Node* node = GetNode();
    if (!node) return std::nullopt;
    const glm::mat4& world = node->WorldMatrix();
    if (shape == Shape::Box) {
        const glm::vec3 half = size * 0.5f;
        return IntersectBox(ray, center - half, center + half, world);
    }
    // A ball grows with the largest scale of its node.
    const float scale =
        std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                  glm::length(glm::vec3(world[2]))});
    // Column lengths of the world matrix are the axis scales: 1, 2 and 1 turn a radius of 0.5 into
    // 1.
    return IntersectSphere(ray, glm::vec3(world * glm::vec4(center, 1.0f)), radius * scale);
}

std::optional<RaycastHit> Raycast3D(std::span<Node* const> roots, const Ray& ray,
                                    uint32_t layerMask, float maxDistance) {
    std::optional<RaycastHit> best;
    for (Node* root : roots) {
        if (!root) continue;
        root->Visit(false, [&](const Node& node) {
            // Layers wrap at 32, so layer 33 tests bit 1 and the shift stays in range.
            if (!(layerMask & (1u << (unsigned(node.Layer()) & 31u)))) return true;
            for (const auto& collider : node.GetAll<Collider3D>()) {
                if (!collider->IsEnabled()) continue;
                const auto distance = collider->Raycast(ray);
                if (!distance || *distance > maxDistance) continue;
                // At equal distances the collider visited first stays.
                if (best && best->distance <= *distance) continue;
                best =
                    RaycastHit{collider->NodePtr(), collider.get(), *distance, ray.At(*distance)};
            }
            return true;
        });
    }
    return best;
}

}  // namespace Velkar::Engine
