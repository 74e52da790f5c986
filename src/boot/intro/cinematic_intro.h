// The intro cinematic of a first run: still scenes with a caption each, fading through black,
// with its own music and a skip button.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Screen "s_cinematicIntro". The loading scene waits until the screen reports itself complete,
// which it does at the end or on a skip; it then closes one frame later.
class CinematicIntroScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_cinematicIntro";

    // One still scene: its node, its caption's key and how long it stays.
    struct SceneStep {
        std::shared_ptr<Engine::Node> SceneObject;
        std::string Message;
        double Duration = 0;  // seconds
    };

    double messageBoxFadeTime = 0.6;
    double messageBoxFadeDelay = 0.4;
    double blackFadeTime = 0.8;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    void OnKeyBack() override;
    void OnSkipButtonClicked();
    // Opens the screen over everything at once (nothing in the game calls it).
    static Engine::Task<> ShowCinematic();

    bool IsPlayingCinematic() const { return isPlayingCinematic; }
    float BlackAlpha() const { return blackFade->alpha; }
    float CaptionAlpha() const { return messageBox->alpha; }
    std::vector<SceneStep> steps;

protected:
    void OnAwake() override;

private:
    Engine::Task<> PlaySequence(int generation);
    Engine::Task<> Fade(Engine::CanvasGroup* group, float to, double seconds, int generation);
    // The same fade, begun after `delay` seconds.
    Engine::Task<> FadeLater(Engine::CanvasGroup* group, float to, double delay, double seconds,
                             int generation);
    Engine::Task<> EndCinematic();

    VELKAR_BIND(Engine::Button, skipButton);
    VELKAR_BIND(Engine::CanvasGroup, messageBox);
    VELKAR_BIND(Engine::Label, messageText);
    VELKAR_BIND(Engine::CanvasGroup, blackFade);
    VELKAR_BIND(Engine::Node, stepsRoot);

    bool isPlayingCinematic = false;
    bool ended = false;
    int generation = 0;
};

}  // namespace Velkar
