// A ribbon of light behind a moving node: a blade's swing, an arrow's flight.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render3d/scene/drawable3d.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

class Material;
class Mesh;

// Remembers where its node went over the last `seconds` of game time and draws that path as a
// band facing the camera, wide and bright at the node and thin and clear at its tail. Showing
// the node again starts a fresh trail (pooled projectiles do not drag a line from their last
// flight).
class Trail : public Component, public Drawable3D {
public:
    VELKAR_CLONE(Trail)
    Trail() = default;
    Trail(const Trail& other);
    ~Trail() override;

    float seconds = 0.3f;
    float widthStart = 0.25f;
    float widthEnd = 0.0f;
    glm::vec4 colourStart{1, 1, 1, 0.9f};
    glm::vec4 colourEnd{1, 1, 1, 0};
    // A new point is kept once the node has moved this far from the last one.
    float minDistance = 0.05f;
    bool emitting = true;
    bool additive = true;

    void Clear() { points.clear(); }
    std::size_t PointCount() const { return points.size(); }
    // Advances by `seconds` (what Update does with the frame's game time).
    void Advance(float step);

    void Collect3D(std::vector<DrawItem3D>& items, const CameraLens& lens) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        glm::vec3 position;
        float age;
    };
    std::vector<Point> points;  // oldest first
    std::shared_ptr<Material> material;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::uint64_t meshFrame = 0;
    std::size_t meshesUsed = 0;
};

}  // namespace Velkar::Engine
