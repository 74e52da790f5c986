/*
 * Connects the tokens hunter mode to the rest of the program at startup. It registers the mode's
 * manager, gives the events hub two functions for reading and refreshing the held record, and ties
 * controller classes and scene names to their layouts. When a gallery is passed, it also adds
 * entries that open each screen or popup in a presentable state. Those entries are coroutines that
 * open the screen and then wait a little, so that it can settle before the task ends.
 */
#include "modes/tokens/tokens_register.h"

#include <memory>
#include <string>

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "events/event_links.h"
#include "modes/tokens/popup_tokens_hunter_buy_more_chance.h"
#include "modes/tokens/tokens_hunter_main_scene.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "modes/tokens/tokens_hunter_matching_scene.h"
#include "modes/tokens/tokens_hunter_milestone_scene.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

namespace {

// The events hub reads the held record and fetches it again before the board opens.
std::shared_ptr<TokensHunterDataResponse> HeldForEvents() {
    // The manager may not exist yet, in which case the hub gets null and has to cope with no
    // record.
    TokensHunterManager* hunter = TokensHunterManager::Instance();
    return hunter ? hunter->Data() : nullptr;
}

// Finishes at once without fetching when there is no manager.
Engine::Task<> UpdateForEvents() {
    if (TokensHunterManager* hunter = TokensHunterManager::Instance())
        co_await hunter->GetTokensHunterData();
}

// Takes the name by value because the coroutine outlives the caller's temporary string.
Engine::Task<> ShowView(std::string scene, double waitMs) {
    co_await Gallery::Screens().AsyncView(std::move(scene), true);
    co_await Engine::Delay(waitMs);
}

// The hub behind, then the matching screen while it searches.
Engine::Task<> ShowMatching() {
    co_await Gallery::Screens().AsyncView(std::string(TokensHunterMainScene::kScene), true);
    co_await Gallery::Screens().AsyncView(std::string(TokensHunterMatchingScene::kScene), false);
    // Long enough for the 1000 ms counter step and several of the 500 ms portrait steps, so the
    // screen is seen while searching.
    co_await Engine::Delay(1500);
}

// The open matching screen with the opponent found, at once rather than after the search's
// random wait. It must not open the hub again: hidden behind it, the matching screen closes.
Engine::Task<> ShowOpponentFound() {
    auto* matching = dynamic_cast<TokensHunterMatchingScene*>(
        Gallery::Screens().Find(TokensHunterMatchingScene::kScene));
    // Does nothing but wait if the matching screen is not open, so the plain matching entry has to
    // be shown first.
    if (matching) {
        // The order matters: the opponent is fetched first, then the portrait cycling is stopped
        // so it does not go on over the result, and last the found clip is reported as finished
        // without waiting for it to play.
        co_await matching->PostFindBot();
        matching->StopRandomAvatar();
        matching->AnimationState_Complete(MatchingAnimationState::Find_success);
    }
    co_await Engine::Delay(700);
}

// The data may be null for a popup that needs none.
Engine::Task<> ShowPopup(std::string scene, std::shared_ptr<Data> data) {
    co_await Gallery::Screens().Popup(std::move(scene), std::move(data));
    co_await Engine::Delay(300);
}

}  // namespace

// The gallery is optional and may be null; everything else is registered in either case.
void RegisterTokensHunter(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                          Gallery* gallery) {
    auto& registry = SingleTonInGameHandleManager::Instance();
    registry.RegisterManagerOnce<TokenHunterUtil>("TokenHunterUtil");
    // Plain function pointers let the hub reach this mode without including its headers.
    EventLinks::Instance().tokensHunterData = &HeldForEvents;
    EventLinks::Instance().updateTokensHunter = &UpdateForEvents;

    // Controllers are registered under string keys, so renaming a class does not change its key;
    // keep the two in step with the layouts that use them.
    layouts.RegisterController<TokensHunterExchangeItem>("TokensHunterExchangeItem");
    layouts.RegisterController<TokensHunterMainScene>("TokensHunterMainScene");
    layouts.RegisterController<MatchingAnimation>("MatchingAnimation");
    layouts.RegisterController<TokensHunterMatchingScene>("TokensHunterMatchingScene");
    layouts.RegisterController<PopupTokensHunterBuyMoreChance>("PopupTokensHunterBuyMoreChance");
    layouts.RegisterController<TokensMilestoneProgress>("TokensMilestoneProgress");
    layouts.RegisterController<TokensMilestoneItem>("TokensMilestoneItem");
    layouts.RegisterController<TokensHunterMilestoneScene>("TokensHunterMilestoneScene");
    layouts.RegisterController<PopupHunterMilestone>("PopupHunterMilestone");
    layouts.RegisterScene(scenes, std::string(TokensHunterMainScene::kScene),
                          "modes/tokens/s_tokensHunterMain");
    layouts.RegisterScene(scenes, std::string(TokensHunterMatchingScene::kScene),
                          "modes/tokens/s_tokensHunterMatching");
    layouts.RegisterScene(scenes, std::string(PopupTokensHunterBuyMoreChance::kScene),
                          "modes/tokens/s_popupTokensHunterBuyMoreChance");
    layouts.RegisterScene(scenes, std::string(TokensHunterMilestoneScene::kScene),
                          "modes/tokens/s_tokensHunterMilestone");
    layouts.RegisterScene(scenes, std::string(PopupHunterMilestone::kScene),
                          "modes/tokens/s_popupHunterMilestone");

    // Without a gallery the work ends here, with the manager, links and scenes already in place.
    if (!gallery) return;
    gallery->Add(std::string(TokensHunterMainScene::kScene),
                 [] { return ShowView(std::string(TokensHunterMainScene::kScene), 400); });
    const std::string matching(TokensHunterMatchingScene::kScene);
    gallery->Add(matching, [] { return ShowMatching(); });
    // A further state of the entry added just above, under the same scene name; it acts on the
    // screen that entry leaves open.
    gallery->AddState(matching, "found", [] { return ShowOpponentFound(); });
    gallery->Add(std::string(TokensHunterMilestoneScene::kScene),
                 [] { return ShowView(std::string(TokensHunterMilestoneScene::kScene), 400); });
    // This popup is opened without data.
    gallery->Add(std::string(PopupTokensHunterBuyMoreChance::kScene), [] {
        return ShowPopup(std::string(PopupTokensHunterBuyMoreChance::kScene), nullptr);
    });
    gallery->Add(std::string(PopupHunterMilestone::kScene), [] {
        auto data = std::make_shared<PopupHunterMilestone::PopupHunterMilestoneData>();
        // Sample rewards, since the milestone screen that normally works out the list is not
        // involved here.
        data->rewardItems = {Item("CUR2", 2500), Item("CUR8", 20), Item("CUR1", 400000)};
        return ShowPopup(std::string(PopupHunterMilestone::kScene), data);
    });
}

}  // namespace Velkar
