// The hero screen's story page in the hero library, and the one-time reward its first reading
// claims.
#include "engine/ui/core/graphic.h"
#include "heroes/detail/level_up_scene.h"
#include "heroes/lodge/hero_ui.h"
#include "services/menu/menu_texts.h"

#include "engine/animation/particles/ui_particles.h"
#include "engine/animation/tween/tweens.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/rect_transform.h"
#include "heroes/trial/hero_trial_popup.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"

#include <algorithm>
#include <charconv>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/values/number.h"
#include "heroes/detail/level_up_support.h"
#include "heroes/detail/popup_character_stat_info.h"
#include "heroes/detail/popup_confirm_level_up_hero.h"
#include "net/endpoints/heroes/equipment_requests.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/user_interface_lock.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/character_info.h"
#include "services/gear/better_equipment.h"
#include "services/gear/hero_gear.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_visibility.h"
#include "services/power/combat_power.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_open_hero.h"
#include "services/roster/owned_heroes.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/prices/price_item.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {
namespace {

// Measured in real time from the moment the story is shown. A hero paged away before it runs out
// gets no claim, since ClaimStoryReward compares the hero again after the wait.
constexpr double kStoryClaimDelayMs = 200;

}  // namespace

// Does nothing outside the library view, so a refresh of the normal or skill page can't open the
// story or start a claim.
void LevelUpScene::RefreshLibraryUI() {
    if (currentView == ViewType::Library) ShowStory();
}

// Fills the story page from text keys built on the hero's id, then starts the claim when the
// library holds an unread entry for it. Every refresh of the library view comes through here, so
// it must stay harmless to repeat: claimedReward is what stops a second claim once the first has
// succeeded.
void LevelUpScene::ShowStory() {
    const std::string& id = currentCharacterCard->characterId;
    storyText->SetText(ScreenTexts::Tr("STORY_" + id));
    storyTitle->SetText(ScreenTexts::Tr("TITLE_" + id));
    // Remembers only the first hero whose story was opened from the normal screen. Paging on
    // through the library leaves it alone because it is no longer null, and a screen opened for
    // the library alone never sets it.
    if (!lastCharacterCard && !onlyLibraryView && currentView == ViewType::Library)
        lastCharacterCard = currentCharacterCard;
    storyPanel->SetActive(true);
    textName->SetText(ScreenTexts::Tr("CHARACTER_" + id));
    const User* save = GameData::TrySave();
    const auto* entry =
        save && save->library ? save->library->unlockedCharacters.Find(id) : nullptr;
    // Three cases give false: no save or library, a hero without an unlocked entry, and an entry
    // already claimed. Only an unlocked, unclaimed hero shows the dot and goes on to the claim.
    const bool unclaimed = entry && *entry && !(*entry)->claimedReward;
    storyRedDot->SetActive(unclaimed);
    // The task isn't awaited, so the page is complete at once and the claim goes on by itself.
    if (unclaimed) ClaimStoryReward();
}

// Runs across several waits during which the player can page, leave or receive new records. The
// hero is therefore fixed by id at the start, and the save is consulted again after the delay
// instead of relying on what ShowStory found.
Engine::Task<> LevelUpScene::ClaimStoryReward() {
    if (!sceneData || !sceneData->isCanclaimReward) {
        LogInfo(Engine::LogChannel::General, "the library reward may not be claimed here");
        co_return;
    }
    // A copy, not a reference: currentCharacterCard may point to another hero once the task
    // resumes.
    const std::string id = currentCharacterCard->characterId;
    co_await Engine::DelayRealtime(kStoryClaimDelayMs);
    // Drops the claim when the player has moved to another hero or left the library during the
    // delay. The entry stays unclaimed, so the next showing of that story starts over.
    if (currentCharacterCard->characterId != id || !LibraryMode()) co_return;
    User& save = GameData::Save();
    const auto* entry = save.library ? save.library->unlockedCharacters.Find(id) : nullptr;
    if (!entry || !*entry || (*entry)->claimedReward) co_return;
    // The reward is the configured one; the answer only carries the changed records.
    const ConfigAll& config = GameData::Config();
    // Stays empty when FeatureConstant is absent; the request is still sent then, and the popup
    // gets an empty reward.
    std::vector<Item> items;
    if (config.FeatureConstant) items = config.FeatureConstant->libraryReward;
    const DicItem reward = HeroUi::Summed(items);
    // A tutorial step saved just before must reach the server first.
    if (TutorialManager* tutorial = TutorialManager::Instance())
        co_await tutorial->AsynFeatureComplete();
    const LibraryClaimRewardResponse answer =
        co_await HeroRequests::LibraryClaimReward({.characterId = id});
    // On failure claimedReward and the red dot stay as they are, so showing the story again
    // retries.
    if (answer.Failed()) co_return;
    ServerManager::Instance().HandleRewardResponse(answer);
    AnalyticManager::AnalyticEarnCurrency(reward, "f_level_up");
    // Looked up afresh because the tutorial call, the request and the handling of its answer all
    // lie between this line and the first lookup. The flag is set before the popup opens, so a
    // refresh underneath it doesn't claim again.
    if (const auto* again = save.library->unlockedCharacters.Find(id); again && *again)
        (*again)->claimedReward = true;
    storyRedDot->SetActive(false);
    {
        // This screen takes no taps under the reward; the popup keeps its own and the back key.
        const CanvasEventsOff inputOff(*this);
        auto rewards = std::make_shared<PopupReward::PopupRewardData>();
        rewards->DictRewardItems = reward;
        co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), rewards);
    }
    // Comes after claimedReward is set, so the library's own mark is worked out from the new
    // state.
    if (ReddotManager::Instance().IsRegistered(ReddotName::Library))
        ReddotManager::Instance().CheckReddot(ReddotName::Library);
}

}  // namespace Velkar
