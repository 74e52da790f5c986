/*
 * Flies a pooled missile as a routine: a motion shows the node, turns it, starts a tween or jumps,
 * waits out the flight and usually ends in Tail, which hides the missile first and its trail
 * later. The wait is timed separately from the tween, so the routine also reaches its end when
 * there is no target to fly to. The running tween is kept in `move`, which ForceDisable kills.
 */
#include "battle_view/effects/projectile_object.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"

namespace Velkar {

glm::vec3 Bezier::GetPoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    // The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25, so the curve bends towards
    // p1 without reaching it.
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

glm::vec3 Bezier::GetFirstDerivative(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t) {
    return 2 * (1 - t) * (p1 - p0) + 2 * t * (p2 - p1);
}

namespace {
// Negative times become a wait of 0.
double Ms(float seconds) {
    return std::max(0.0, static_cast<double>(seconds) * 1000.0);
}
}  // namespace

std::shared_ptr<Engine::Node> ProjectileObject::Part(const std::string& path) const {
    Engine::Node* node = GetNode();
    // An empty path gives null, which callers treat as a template without that part.
    return node && !path.empty() ? node->Find(path) : nullptr;
}

// Switches the parts on as well as the node, because Tail and ForceDisable leave them off on a
// copy that is used again.
void ProjectileObject::Show() {
    Engine::Node* node = GetNode();
    if (!node) return;
    node->SetActive(true);
    if (const auto model = Part(modelObject)) model->SetActive(true);
    if (const auto trail = Part(trailObject)) trail->SetActive(true);
}

void ProjectileObject::Face(const glm::vec3& point) {
    Engine::Node* node = GetNode();
    const glm::vec3 from = node->WorldPosition();
    // A point this close gives no usable direction, so the missile keeps its rotation.
    if (glm::length(point - from) < 1e-4f) return;
    // Missiles point along +z; LookAt turns -z, so look away from the target.
    node->LookAt(from - (point - from));
}

Engine::Task<> ProjectileObject::Tail() {
    // The model vanishes on arrival while the trail lingers for trailDelayTime. The node must go
    // off last, as it would hide the trail with it.
    if (const auto model = Part(modelObject)) model->SetActive(false);
    if (const auto trail = Part(trailObject); trail && trailDelayTime > 0) {
        co_await Engine::Delay(Ms(trailDelayTime));
        trail->SetActive(false);
    }
    if (Engine::Node* node = GetNode()) node->SetActive(false);
}

void ProjectileObject::ForceDisable() {
    // The tween is stopped first so that it no longer moves the hidden missile.
    move.Kill();
    if (const auto model = Part(modelObject)) model->SetActive(false);
    if (const auto trail = Part(trailObject)) trail->SetActive(false);
    if (Engine::Node* node = GetNode()) node->SetActive(false);
}

Engine::Task<> ProjectileObject::MoveDirect(std::shared_ptr<Engine::Node> targetTo,
                                            float duration) {
    Show();
    if (targetTo) Face(targetTo->WorldPosition());
    co_await Engine::NextFrame();
    // The target's position is read once, after the frame's wait; a target that moves later is not
    // followed.
    if (targetTo && GetNode())
        move = Engine::MoveTo(*GetNode(), targetTo->WorldPosition(), duration);
    co_await Engine::Delay(Ms(duration));
    co_await Tail();
}

Engine::Task<> ProjectileObject::MoveDirectGround(std::shared_ptr<Engine::Node> targetTo,
                                                  float duration, bool disable) {
    Show();
    // With lockRotation the missile keeps the rotation it was given instead of turning to the
    // target.
    if (targetTo && !lockRotation) Face(targetTo->WorldPosition());
    co_await Engine::NextFrame();
    if (targetTo && GetNode())
        move = Engine::MoveTo(*GetNode(), targetTo->WorldPosition(), duration);
    co_await Engine::Delay(Ms(duration));
    // Without `disable` the missile stays visible where it landed until something else hides it.
    if (!disable) co_return;
    co_await Tail();
}

Engine::Task<> ProjectileObject::MoveArrowType(std::shared_ptr<Engine::Node> targetTo,
                                               float deltaHeight, float duration) {
    Show();
    co_await Engine::NextFrame();
    Engine::Node* node = GetNode();
    if (targetTo && node) {
        const glm::vec3 p0 = node->WorldPosition();
        const glm::vec3 p2 = targetTo->WorldPosition();
        // The control point lies deltaHeight above the midpoint, but the curve rises only half as
        // far: with 4, the missile is 2 units above the straight line halfway.
        const glm::vec3 p1 = (p0 + p2) * 0.5f + glm::vec3(0, deltaHeight, 0);
        // The tween's callback holds the node weakly, so it neither keeps it alive nor moves a
        // destroyed one.
        std::weak_ptr<Engine::Node> weak = node->Self<Engine::Node>();
        move = Engine::TweenFloat(0, 1, duration, [weak, p0, p1, p2](float t) {
            const auto live = weak.lock();
            if (!live || live->IsDestroyed()) return;
            live->SetWorldPosition(Bezier::GetPoint(p0, p1, p2, t));
            const glm::vec3 tangent = Bezier::GetFirstDerivative(p0, p1, p2, t);
            if (glm::length(tangent) > 1e-4f) {
                const glm::vec3 at = live->WorldPosition();
                live->LookAt(at - tangent);
            }
        });
        move.SetLink(*node);
    }
    co_await Engine::Delay(Ms(duration));
    co_await Tail();
}

Engine::Task<> ProjectileObject::MoveLinear(glm::vec2 direction, float duration) {
    Show();
    Engine::Node* node = GetNode();
    if (node) {
        const glm::vec3 from = node->WorldPosition();
        const glm::vec3 velocity(direction.x, 0, direction.y);
        Face(from + velocity);
        const float stretched = kLinearStretch * duration;
        const glm::vec3 a = from + velocity * stretched;
        // Example: 8 units a second for 1 second. The flight lasts 1.25 seconds, `a` lies 10 units
        // away and the end 12.5, so the missile covers 10 units a second.
        glm::vec3 end = a + kLinearOvershoot * (a - from);
        end.y = from.y;
        move = Engine::MoveTo(*node, end, stretched);
        co_await Engine::Delay(Ms(stretched));
    }
    co_await Tail();
}

Engine::Task<> ProjectileObject::TeleportToTarget(std::shared_ptr<Engine::Node> targetTo,
                                                  float time) {
    Show();
    if (targetTo && GetNode()) {
        // Turning comes before the jump: once on the target, Face would find no direction left.
        Face(targetTo->WorldPosition());
        GetNode()->SetWorldPosition(targetTo->WorldPosition());
    }
    co_await Engine::Delay(Ms(time));
    co_await Tail();
}

}  // namespace Velkar
