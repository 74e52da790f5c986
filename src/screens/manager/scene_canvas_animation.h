// The slide of a screen with a transition: in from one edge when shown, out to it when hidden.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/task/task.h"

namespace Velkar::Engine {
class Component;
class RectTransform;
}  // namespace Velkar::Engine

namespace Velkar {

class SceneCanvasAnimation {
public:
    enum class AnimationDirection : std::int32_t {
        FROM_BOTTOM = 0,
        FROM_TOP = 1,
        FROM_RIGHT = 2,
        FROM_LEFT = 3,
    };
    enum class State : std::int32_t { IDLE = 0, SHOW = 1, HIDE = 2 };

    // Where an off-screen screen waits before its slide-in starts.
    static constexpr glm::vec2 kOutOfSight{10000, 0};
    static constexpr float kDefaultSeconds = 0.5f;

    std::function<void()> OnShowComplete;
    std::function<void()> OnHiddenComplete;
    AnimationDirection animationDirection = AnimationDirection::FROM_RIGHT;
    float animationTime = kDefaultSeconds;
    glm::vec2 posStart{0, 0};
    glm::vec2 posEnd{0, 0};
    std::weak_ptr<Engine::RectTransform> panelRect;
    // Its size counts as the screen size; the canvas the panel sits on when unset.
    std::weak_ptr<Engine::RectTransform> canvasRect;
    State state = State::IDLE;

    // Takes the manager's slide time when it has one above 0.
    void Init(float managerSeconds);
    void HideBeforeShowing();
    // Both run on `owner`, so the slide stops when the screen goes away.
    void Show(Engine::Component& owner);
    void Hide(Engine::Component& owner);

private:
    void Start(Engine::Component& owner);
    // Runs as a routine of the owning screen, which holds this object: cancelled with it.
    static Engine::Task<> Slide(SceneCanvasAnimation* self, std::uint64_t generation);
    glm::vec2 ScreenSize() const;

    std::uint64_t generation = 0;
};

}  // namespace Velkar
