// A pooled missile and the ways it flies: straight, along the ground, in an arc, past its target
// in a fixed direction, or appearing on the target at once.
#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/tween/tween.h"
#include "engine/scene/component.h"

namespace Velkar {

namespace Engine {
class Node;
}

// Quadratic curves of the arched flight.
struct Bezier {
    // Clamps t to [0, 1].
    static glm::vec3 GetPoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t);
    // Not clamped.
    static glm::vec3 GetFirstDerivative(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t);
};

// On every projectile template and copy. The motions are routines: the caller runs them on the
// view service and waits the same time itself before playing the arrival effect.
class ProjectileObject : public Engine::Component {
public:
    VELKAR_CLONE(ProjectileObject)
    // A straight missile flies this much faster than asked, and this much further on.
    static constexpr float kLinearStretch = 1.25f;
    static constexpr float kLinearOvershoot = 0.25f;

    // Child paths of the visible missile and its trail.
    std::string modelObject = "model";
    std::string trailObject = "trail";
    float trailDelayTime = 0.3f;
    bool lockRotation = false;

    Engine::Task<> MoveDirect(std::shared_ptr<Engine::Node> targetTo, float duration);
    Engine::Task<> MoveDirectGround(std::shared_ptr<Engine::Node> targetTo, float duration,
                                    bool disable);
    Engine::Task<> MoveArrowType(std::shared_ptr<Engine::Node> targetTo, float deltaHeight,
                                 float duration);
    // `direction` x along world x, y along world z, in units a second.
    Engine::Task<> MoveLinear(glm::vec2 direction, float duration);
    Engine::Task<> TeleportToTarget(std::shared_ptr<Engine::Node> targetTo, float time);
    // Hides missile, trail and projectile at once.
    void ForceDisable();

private:
    void Show();
    void Face(const glm::vec3& point);
    Engine::Task<> Tail();
    std::shared_ptr<Engine::Node> Part(const std::string& path) const;
    Engine::Tween move;
};

}  // namespace Velkar
