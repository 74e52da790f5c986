// The transition shield: one full-screen layer that takes every touch while a screen loads,
// shows or closes, and can fade the display to black and back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/task/task.h"

namespace Velkar::Engine {
class Node;
class Panel;
}  // namespace Velkar::Engine

namespace Velkar {

class SceneTransition : public Engine::Component {
public:
    enum class State : std::int32_t {
        SHIELD_OFF = 0,
        SHIELD_ON = 1,
        SHIELD_FADE_IN = 2,
        SHIELD_FADE_OUT = 3,
        SCENE_LOADING = 4,
    };

    // A full-screen node at `sortOrder` carrying the shield, inactive.
    static std::shared_ptr<Engine::Node> Build(int sortOrder, float fadeSeconds);

    State GetState() const { return state; }
    bool Active() const;
    void SetActive(bool value);
    // The shield's opacity (the fades drive it).
    float Alpha() const { return alpha; }

    // Only from SHIELD_OFF: on, and clear (the fade-out posed at its first frame).
    void ShieldOn();
    // Only from SHIELD_ON.
    void ShieldOff();
    void FadeInScene();
    void FadeOutScene();
    void LoadScene(std::string scene, bool clear);

    std::string sceneName;
    bool clearAll = false;
    float fadeSeconds = 0;

private:
    void OnFadedIn();
    void OnFadedOut();
    void SetAlpha(float value);
    static Engine::Task<> Fade(SceneTransition* self, float from, float to, std::uint64_t run);

    State state = State::SHIELD_OFF;
    float alpha = 0;
    std::uint64_t fadeRun = 0;
    std::weak_ptr<Engine::Panel> image;
};

}  // namespace Velkar
