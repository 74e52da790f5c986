#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include <glm/vec3.hpp>

#include "engine/render3d/camera_math.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

class Node;

// A box or a ball around its node that rays can hit: how a touch picks a figure in the world.
class Collider3D : public Component {
public:
    VELKAR_CLONE(Collider3D)

    enum class Shape { Box, Sphere };

    Shape shape = Shape::Box;
    // In the node's space.
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float radius = 0.5f;

    // World distance to where `ray` first meets the collider, or none.
    std::optional<float> Raycast(const Ray& ray) const;
};

struct RaycastHit {
    std::shared_ptr<Node> node;
    Collider3D* collider = nullptr;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
};

// The nearest running collider under `roots` that `ray` hits within `maxDistance`, on a layer
// whose bit is set in `layerMask`.
std::optional<RaycastHit> Raycast3D(std::span<Node* const> roots, const Ray& ray,
                                    uint32_t layerMask = ~0u, float maxDistance = 1e9f);

}  // namespace Velkar::Engine
