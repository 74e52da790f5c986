// The summon hall's touch swipe over the banner: a finger moved far enough to the right brings
// the next group, to the left the previous one; the left and right arrow keys do the same.
#pragma once

#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/object/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/input/pointer_target.h"

namespace Velkar {

namespace Engine {
class Node;
class UiSystem;
}  // namespace Engine

class GachaScene;

class SwipeDetection : public Engine::Component {
public:
    VELKAR_CLONE(SwipeDetection)
    static constexpr float kMinDistanceForSwipe = 20;

    SwipeDetection() = default;
    // A copy takes the settings; it listens once enabled and finds its own screen and banner.
    SwipeDetection(const SwipeDetection& other)
        : Component(other), minDistanceForSwipe(other.minDistanceForSwipe) {}

    // The group step of a finished touch: +1 for a mostly horizontal move to the right, -1 to
    // the left; none for a move no longer than `minDistance` or a mostly vertical one.
    static std::optional<int> StepOf(glm::vec2 down, glm::vec2 up, float minDistance);
    // The group step of an arrow key; none for other keys.
    static std::optional<int> StepOf(Engine::UiKey key);

    glm::vec2 fingerDownPosition{0, 0};
    glm::vec2 fingerUpPosition{0, 0};
    float minDistanceForSwipe = kMinDistanceForSwipe;
    // Swipes count only while the finger is over this picture and nothing covers it.
    std::weak_ptr<Engine::Node> targetImage;
    GachaScene* gacha = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool OverTarget(Engine::UiSystem& ui, glm::vec2 screenPoint) const;
    void FingerDown(glm::vec2 screenPoint);
    void FingerUp(glm::vec2 screenPoint);
    void Key(Engine::UiKey key);

    bool tracking = false;
    Engine::Connection pressed;
    Engine::Connection released;
    Engine::Connection keys;
};

}  // namespace Velkar
