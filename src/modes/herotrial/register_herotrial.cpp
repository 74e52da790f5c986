/*
 * Registers the mode's managers, controllers and scene layouts, and adds four sample views when a
 * gallery is given. RegisterHeroTrial is the way in; the functions before it run from the
 * gallery's callbacks. The board, enemies and quest samples start from SampleEvent, which gets the
 * event from the manager and changes its records in place, while the overview sample sends a
 * request of its own.
 */
#include "modes/herotrial/register_herotrial.h"
#include "net/endpoints/modes/mode_requests.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/ui_image.h"
#include "events/list/event_util.h"
#include "heroes/trial/hero_trial_popup.h"
#include "modes/common/mode_screen.h"
#include "modes/herotrial/hero_trial_board.h"
#include "modes/herotrial/hero_trial_manager.h"
#include "modes/herotrial/hero_trial_quest_scene.h"
#include "modes/herotrial/popup_hero_trial_bountiful.h"
#include "modes/herotrial/popup_hero_trial_stage_enemies.h"
#include "records/modes/modes_wire.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

namespace {

// The sandbox's trial with its first four stages won and two of their chests taken.
Engine::Task<std::shared_ptr<HeroTrialResponse>> SampleEvent() {
    HeroTrialManager* manager = HeroTrialManager::TryInstance();
    if (!manager) co_return nullptr;
    auto event = co_await manager->GetHeroTrialData();
    if (!event) co_return nullptr;
    // Leaves the third and fourth stages won with their chests still to take. The size check keeps
    // a shorter event within its bounds.
    for (std::size_t i = 0; i < event->stages.size() && i < 4; ++i) {
        event->stages[i]->hasWon = true;
        event->stages[i]->isClaimed = i < 2;
    }
    event->totalStageWin = 4;
    // Quest progress follows the number of stages won, so with 4 wins an unclaimed quest that
    // requires 3 can be claimed and one that requires 5 is incomplete.
    for (const auto& quest : event->quests) quest->progress = event->totalStageWin;
    co_return event;
}

// The sandbox's trial with its first two stages won and one of their chests taken.
Engine::Task<> ShowTrialBountiful() {
    // Goes to the endpoint directly and so needs no trial manager, unlike SampleEvent.
    const auto answer = co_await ModeRequests::HeroTrialData();
    auto data = std::make_shared<PopupHeroTrialBountifulScene::PopupHeroTrialBountifulSceneData>();
    data->CopyFrom(answer);
    for (size_t i = 0; i < data->stages.size() && i < 2; ++i) {
        data->stages[i]->hasWon = true;
        data->stages[i]->isClaimed = i == 0;
    }
    co_await SceneManager::Instance().Popup(std::string(PopupHeroTrialBountifulScene::kScene),
                                            data);
}

Engine::Task<> ShowBoard() {
    // The result is dropped because the board takes its data from FromCache. The wait still
    // matters: the event has to be fetched and marked before the board reads it.
    co_await SampleEvent();
    co_await Gallery::Screens().AsyncView(std::string(HeroTrialBountifulDetailScene::kScene), true,
                                          HeroTrialBountifulDetailScene::FromCache());
    co_await Engine::Delay(1200);
}

Engine::Task<> ShowEnemies() {
    const auto event = co_await SampleEvent();
    auto open = std::make_shared<PopupHeroTrialStageEnemies::PopupHeroTrialStageEnemiesData>();
    // Index 5 is the sixth stage, hence the test for more than five. With fewer stages or no
    // event, the popup opens on its defaults, with no enemies and stage 0.
    if (event && event->stages.size() > 5) {
        open->enemies = event->stages[5]->enemies;
        open->stageId = event->stages[5]->stage;
    }
    co_await Gallery::Screens().Popup(std::string(PopupHeroTrialStageEnemies::kScene), open);
    co_await Engine::Delay(300);
}

Engine::Task<> ShowQuests() {
    const auto event = co_await SampleEvent();
    auto open = std::make_shared<HeroTrialQuestScene::HeroTrialQuestSceneData>();
    // The quest scene prefers the manager's cached quests to this list, but it takes the end time
    // from here alone. Without an event both keep their defaults.
    if (event) {
        open->heroTrialQuest = event->quests;
        open->endTime = event->endTime;
    }
    co_await Gallery::Screens().Popup(std::string(HeroTrialQuestScene::kScene), open);
    co_await Engine::Delay(300);
}

}  // namespace

// A scene opened by its kScene name needs its RegisterScene call here, and the controller types
// used in the layouts are registered under their class names. A new scene of this mode needs both.
void RegisterHeroTrial(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                       Gallery* gallery) {
    auto& registry = SingleTonInGameHandleManager::Instance();
    registry.RegisterManagerOnce<HeroTrialManager>("HeroTrialManager");
    registry.RegisterManagerOnce<HeroTrailUtil>("HeroTrailUtil");

    // The hero screen of the trial hero reaches the trial through these.
    HeroTrialPopup::isEventAvailable = [] {
        // The lookup happens at each call and not at registration, so EventUtil may be created
        // later. Until it exists, the event counts as unavailable.
        const EventUtil* events = EventUtil::TryInstance();
        return events && events->Available(EventId::HeroTrial);
    };
    layouts.RegisterController<PopupHeroTrialBountifulScene>("PopupHeroTrialBountifulScene");
    layouts.RegisterScene(scenes, std::string(PopupHeroTrialBountifulScene::kScene),
                          "modes/herotrial/herotrial_overview");
    layouts.RegisterController<HeroTrialBountifulDetailScene>("HeroTrialBountifulDetailScene");
    // The two stage types and the reward info have no scene of their own, so they are registered
    // as controllers only, as is HeroTrialQuestViewItem below.
    layouts.RegisterController<HeroTrialStage>("HeroTrialStage");
    layouts.RegisterController<HeroTrialFinalStage>("HeroTrialFinalStage");
    layouts.RegisterController<HeroTrialStageRewardInfo>("HeroTrialStageRewardInfo");
    layouts.RegisterController<PopupHeroTrialStageEnemies>("PopupHeroTrialStageEnemies");
    layouts.RegisterController<HeroTrialQuestScene>("HeroTrialQuestScene");
    layouts.RegisterController<HeroTrialQuestViewItem>("HeroTrialQuestViewItem");
    layouts.RegisterScene(scenes, std::string(HeroTrialBountifulDetailScene::kScene),
                          "modes/herotrial/herotrial_board");
    layouts.RegisterScene(scenes, std::string(PopupHeroTrialStageEnemies::kScene),
                          "modes/herotrial/herotrial_enemies");
    layouts.RegisterScene(scenes, std::string(HeroTrialQuestScene::kScene),
                          "modes/herotrial/herotrial_quests");

    // A null gallery is allowed: everything the mode itself needs is registered by now, and only
    // the samples are left out.
    if (!gallery) return;
    // Each sample is filed under the name of the scene it opens, and its callback starts a new
    // task at every run.
    gallery->Add(std::string(PopupHeroTrialBountifulScene::kScene),
                 [] { return ShowTrialBountiful(); });
    gallery->Add(std::string(HeroTrialBountifulDetailScene::kScene), [] { return ShowBoard(); });
    gallery->Add(std::string(PopupHeroTrialStageEnemies::kScene), [] { return ShowEnemies(); });
    gallery->Add(std::string(HeroTrialQuestScene::kScene), [] { return ShowQuests(); });
}

}  // namespace Velkar
