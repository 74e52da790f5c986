/*
 * Covers the display with one touch-taking panel and fades it between clear and black. LoadScene
 * stores the scene name and flag and fades out; when the black is reached, the scene manager is
 * told to load, and a later FadeInScene uncovers the display and reports again. Each fade runs as
 * a routine stamped with a run number, so a newer fade retires an older one.
 */
#include "screens/manager/scene_transition.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/panel.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

std::shared_ptr<Engine::Node> SceneTransition::Build(int sortOrder, float fadeSeconds) {
    auto node = Make<Engine::Node>("SceneTransition");
    node->Add<Engine::RectTransform>();
    node->Add<Engine::Canvas>()->SetSortOrder(sortOrder);
    auto shade = node->CreateChild("shieldImage");
    shade->Add<Engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    shade->Get<Engine::RectTransform>()->SetSizeDelta({0, 0});
    auto panel = shade->Add<Engine::Panel>();
    // The black lies in the style, while the colour stays white and carries just the opacity that
    // SetAlpha changes.
    panel->style.top = panel->style.bottom = {0, 0, 0, 1};
    panel->style.radius = 0;
    panel->style.rimWidth = 0;
    panel->style.shadow = {0, 0, 0, 0};
    panel->colour = {1, 1, 1, 0};
    panel->raycastTarget = true;
    auto shield = node->Add<SceneTransition>();
    shield->image = panel;
    shield->fadeSeconds = fadeSeconds;
    node->SetActive(false);
    return node;
}

bool SceneTransition::Active() const {
    return GetNode() && GetNode()->ActiveSelf();
}

void SceneTransition::SetActive(bool value) {
    if (GetNode()) GetNode()->SetActive(value);
}

void SceneTransition::SetAlpha(float value) {
    alpha = value;
    if (const auto panel = image.lock()) panel->colour = {1, 1, 1, alpha};
}

void SceneTransition::ShieldOn() {
    if (state != State::SHIELD_OFF) return;
    state = State::SHIELD_ON;
    SetActive(true);
    SetAlpha(0);
}

// Does nothing during a fade or while a scene loads, as the state is then not SHIELD_ON.
void SceneTransition::ShieldOff() {
    if (state != State::SHIELD_ON) return;
    state = State::SHIELD_OFF;
    SetActive(false);
}

void SceneTransition::FadeInScene() {
    if (fadeSeconds == 0) {
        ShieldOff();
        return;
    }
    SetActive(true);
    state = State::SHIELD_FADE_IN;
    SetAlpha(1);
    StartRoutine(Fade(this, 1, 0, ++fadeRun));
}

void SceneTransition::FadeOutScene() {
    // With no fade time the callback runs inside this call, so the manager hears of the fade-out
    // before LoadScene returns.
    if (fadeSeconds == 0) {
        ShieldOn();
        OnFadedOut();
        return;
    }
    SetActive(true);
    state = State::SHIELD_FADE_OUT;
    SetAlpha(0);
    StartRoutine(Fade(this, 0, 1, ++fadeRun));
}

void SceneTransition::LoadScene(std::string scene, bool clear) {
    sceneName = std::move(scene);
    clearAll = clear;
    FadeOutScene();
}

// Moves the opacity by elapsed time rather than by frame count. For a fade-in of 0.5 seconds, 125
// ms give t = 0.25 and an opacity of 1 + (0 - 1) * 0.25 = 0.75.
Engine::Task<> SceneTransition::Fade(SceneTransition* self, float from, float to,
                                     std::uint64_t run) {
    const double totalMs = std::max(0.0f, self->fadeSeconds) * 1000.0;
    double elapsed = 0;
    while (elapsed < totalMs) {
        co_await Engine::NextFrame();
        // A newer fade has raised fadeRun; going on would make two routines write the opacity and
        // report an end that was overtaken.
        if (run != self->fadeRun) co_return;
        elapsed += Engine::Loop::Current().Time().RealDeltaMs();
        const float t = float(std::clamp(elapsed / totalMs, 0.0, 1.0));
        self->SetAlpha(from + (to - from) * t);
    }
    if (run != self->fadeRun) co_return;
    // The direction tells which end was reached: falling opacity is a fade-in.
    if (to < from) {
        self->OnFadedIn();
    } else {
        self->OnFadedOut();
    }
}

void SceneTransition::OnFadedIn() {
    // The shield is already off when the manager is told, so a ShieldOn made from its callback is
    // accepted.
    state = State::SHIELD_OFF;
    SetActive(false);
    if (auto* manager = SceneManager::TryInstance()) manager->OnFadedIn(sceneName);
}

void SceneTransition::OnFadedOut() {
    state = State::SCENE_LOADING;
    if (auto* manager = SceneManager::TryInstance()) manager->OnFadedOut(sceneName, clearAll);
}

}  // namespace Velkar
