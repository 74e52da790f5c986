/*
 * Plays a row of still scenes, each rising out of black with its caption and sinking back, and
 * then closes the screen. OnAwake gathers the scenes the layout holds, and OnShown starts
 * PlaySequence under a new generation number. That number is the stop signal: the sequence and its
 * fades carry the value they started with and give up once it differs from the current one. The
 * natural end and a skip both finish in EndCinematic.
 */
#include "boot/intro/cinematic_intro.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_menu_service.h"

namespace Velkar {
namespace {

// The captions of the shipped scenes and how long each stays, by the scenes' node names.
struct ShippedStep {
    const char* node;
    const char* message;
    double seconds;
};
constexpr ShippedStep kShippedSteps[] = {
    {"step0", "STRING_INTRO_1", 3.5},
    {"step1", "STRING_INTRO_2", 3.5},
    {"step2", "STRING_INTRO_3", 3.5},
};

}  // namespace

void CinematicIntroScene::OnAwake() {
    skipButton->onClick = Call(&CinematicIntroScene::OnSkipButtonClicked);
    for (const ShippedStep& shipped : kShippedSteps) {
        // A node absent from the layout is left out, so the sequence simply has one scene fewer.
        if (auto node = stepsRoot->FindDeep(shipped.node)) {
            steps.push_back({node, shipped.message, shipped.seconds});
        }
    }
}

void CinematicIntroScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = false;
    // Without this reset a second showing would find ended still true, and EndCinematic would
    // return without closing the screen.
    ended = false;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    for (const auto& step : steps) step.SceneObject->SetActive(false);
}

void CinematicIntroScene::OnShown() {
    Controller::OnShown();
    PlaySequence(++generation);
}

Engine::Task<> CinematicIntroScene::Fade(Engine::CanvasGroup* group, float to, double seconds,
                                         int run) {
    const float from = group->alpha;
    const double start = Engine::Loop::Current().Time().RealTimeMs();
    // At least 1 ms, so a fade of zero seconds does not divide by zero.
    const double length = std::max(seconds * 1000.0, 1.0);
    for (;;) {
        // Tested before alpha is written, so a fade from before a skip cannot lighten the black
        // the skip has set.
        if (run != generation) co_return;
        const double t =
            std::min((Engine::Loop::Current().Time().RealTimeMs() - start) / length, 1.0);
        group->alpha = from + (to - from) * static_cast<float>(t);
        if (t >= 1.0) co_return;
        co_await Engine::NextFrame();
    }
}

Engine::Task<> CinematicIntroScene::FadeLater(Engine::CanvasGroup* group, float to, double delay,
                                              double seconds, int run) {
    co_await Engine::DelayRealtime(delay * 1000.0);
    if (run != generation) co_return;
    co_await Fade(group, to, seconds, run);
}

Engine::Task<> CinematicIntroScene::PlaySequence(int run) {
    if (auto* sound = SoundManager::TryInstance()) sound->SetBgm(BgmId::CinematicIntro);
    isPlayingCinematic = true;
    blackFade->alpha = 1;
    messageBox->alpha = 0;
    for (const SceneStep& step : steps) {
        if (run != generation) co_return;
        step.SceneObject->SetActive(true);
        messageText->SetTextKey(step.Message);
        // The caption fades in a little after the picture, while the black lifts; the scene's
        // time runs from the start of both.
        Fade(&*blackFade, 0, blackFadeTime, run);
        FadeLater(&*messageBox, 1, messageBoxFadeDelay, messageBoxFadeTime, run);
        // The two fades above are not awaited and run beside this wait. With the shipped values
        // the caption is full after 0.4 + 0.6 = 1.0 s, and the scene takes 3.5 s plus 0.8 s of
        // darkening, 4.3 s in all.
        co_await Engine::DelayRealtime(step.Duration * 1000.0);
        if (run != generation) co_return;
        co_await Fade(&*blackFade, 1, blackFadeTime, run);
        if (run != generation) co_return;
        messageBox->alpha = 0;
        step.SceneObject->SetActive(false);
    }
    if (run == generation) co_await EndCinematic();
}

void CinematicIntroScene::OnSkipButtonClicked() {
    if (!isPlayingCinematic) return;
    PlayUiSound(UiClipId::UI_collect_btn);
    // Retires the running sequence and its fades before the screen is set to black.
    ++generation;
    for (const auto& step : steps) step.SceneObject->SetActive(false);
    blackFade->alpha = 1;
    EndCinematic();
}

Engine::Task<> CinematicIntroScene::EndCinematic() {
    if (ended) co_return;
    ended = true;
    // Must be false before OnKeyBack below, which would otherwise take the call for a skip instead
    // of closing the screen.
    isPlayingCinematic = false;
    IsAsyncComplete = true;
    co_await Engine::NextFrame();
    OnKeyBack();
}

void CinematicIntroScene::OnKeyBack() {
    if (isPlayingCinematic) {
        OnSkipButtonClicked();
        return;
    }
    Controller::OnKeyBack();
}

Engine::Task<> CinematicIntroScene::ShowCinematic() {
    // In the popup band, so that a menu already shown stays behind it.
    co_await SceneManager::Instance().Popup(std::string(kScene));
}

}  // namespace Velkar
