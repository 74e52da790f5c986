/*
 * Registers the challenge's controllers and its two scenes with the layout loader and, when a
 * gallery is given, adds the views it can show. Each view is a coroutine that opens or changes a
 * scene and then waits a while before it ends. The "detail" and "rewards" states work on a stage
 * screen that is already open, while "defeat" closes the result popup and opens it again with
 * other data.
 */
#include "modes/challenge/challenge_register.h"

#include <memory>
#include <string>

#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/ui_image.h"
#include "modes/challenge/challenge_result_popup.h"
#include "modes/challenge/challenge_scene.h"
#include "modes/challenge/challenge_util.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

namespace {

Engine::Task<> ShowBoard() {
    co_await Gallery::Screens().AsyncView(std::string(ChallengeScene::kScene), true);
    co_await Engine::Delay(700);
}

// The open stage screen with its stage 4 detail (1) or its milestones (2).
Engine::Task<> ShowPanel(int panel) {
    // The scene is looked up only after a frame has passed. If none is open, no panel is shown and
    // just the delay runs.
    co_await Engine::NextFrame();
    ChallengeScene* scene = ChallengeScene::Instance();
    if (scene && panel == 1) scene->ShowDetail(4);
    if (scene && panel == 2) scene->Rewards().Show();
    co_await Engine::Delay(700);
}

// The result of the veteran's stage 4 with its stars, won or lost.
Engine::Task<> ShowResult(bool won) {
    // The stages must be initialised before stage 4 is read from them. If it is not found, the
    // popup shows a default stage.
    ChallengeUtil::Init();
    auto data = std::make_shared<ChallengeResultData>();
    data->IsWin = won;
    if (const ChallengeDetaiData* stage = ChallengeUtil::StageGet(4)) data->Challenge = *stage;
    co_await Gallery::Screens().Popup(std::string(ChallengeResultPopup::kScene), data);
    co_await Engine::Delay(500);
}

}  // namespace

void RegisterChallenge(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                       Gallery* gallery) {
    // The string is the key under which the loader files the type, so it has to match the name
    // used to ask for it, even if the class is renamed.
    layouts.RegisterController<ChallengeStar>("ChallengeStar");
    layouts.RegisterController<ChallengeItem>("ChallengeItem");
    layouts.RegisterController<ChallengeFinalReward>("ChallengeFinalReward");
    layouts.RegisterController<ChallengeDetailPopup>("ChallengeDetailPopup");
    layouts.RegisterController<ChallengeRewardItem>("ChallengeRewardItem");
    layouts.RegisterController<ChallengeRewardPopup>("ChallengeRewardPopup");
    layouts.RegisterController<ChallengeScene>("ChallengeScene");
    layouts.RegisterController<ChallengeResultPopup>("ChallengeResultPopup");
    layouts.RegisterScene(scenes, std::string(ChallengeScene::kScene),
                          "modes/challenge/challenge_screen");
    layouts.RegisterScene(scenes, std::string(ChallengeResultPopup::kScene),
                          "modes/challenge/challenge_result");

    // The game itself needs only the registrations above; without a gallery the work is done.
    if (!gallery) return;
    const std::string scene(ChallengeScene::kScene);
    gallery->Add(scene, [] { return ShowBoard(); });
    // The lambda only calls the coroutine and is not one itself, so the panel number lives in
    // ShowPanel's own frame and does not depend on the lambda's lifetime.
    gallery->AddState(scene, "detail", [] { return ShowPanel(1); });
    gallery->AddState(scene, "rewards", [] { return ShowPanel(2); });
    const std::string result(ChallengeResultPopup::kScene);
    gallery->Add(result, [] { return ShowResult(true); });
    gallery->AddState(result, "defeat", [] {
        // The popup takes its data when it becomes active, so the earlier result is closed first
        // and the lost one opened anew.
        Gallery::Screens().Close(std::string(ChallengeResultPopup::kScene));
        return ShowResult(false);
    });
}

}  // namespace Velkar
