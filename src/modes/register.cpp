/*
 * Wires the PvP and challenge modes into the game at setup. RegisterModes installs the battle
 * completions and the arena managers, then ties controllers and scenes to their layouts and lets
 * each mode's own register function do the same. The coroutines above it serve only the gallery:
 * each brings one screen into a state worth looking at, waiting for its data where the screen
 * loads it late. Scene names come from each class's kScene, so registration and gallery entries
 * agree on them.
 */
#include "modes/register.h"

#include <stdexcept>

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "events/event_links.h"
#include "modes/arena/arena_completion.h"
#include "modes/arena/arena_manager.h"
#include "modes/arena/popup_buy_arena_ticket.h"
#include "modes/arena/popup_choose_pvp.h"
#include "modes/arena/popup_defence_formation_pvp.h"
#include "modes/arena/popup_new_name_arena.h"
#include "modes/arena/popup_rewards_item_confirm.h"
#include "modes/arena/scene_arena.h"
#include "modes/arena/scene_daily_ranking.h"
#include "modes/arena/scene_history_pvp.h"
#include "modes/arena/scene_reward_arena.h"
#include "modes/challenge/challenge_completion.h"
#include "modes/challenge/challenge_register.h"
#include "modes/common/mode_reddots.h"
#include "modes/common/popup_buy_item.h"
#include "modes/common/reward_strips.h"
#include "modes/deepbottom/deepbottom_register.h"
#include "modes/herotrial/hero_trial_completion.h"
#include "modes/herotrial/register_herotrial.h"
#include "modes/honour/honour_register.h"
#include "modes/island/island_register.h"
#include "modes/prizehunt/prizehunt_completion.h"
#include "modes/prizehunt/prizehunt_register.h"
#include "modes/tokens/tokens_hunter_completion.h"
#include "modes/tokens/tokens_register.h"
#include "modes/training/register_training.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"

namespace Velkar {

namespace {

// The arena as the veteran finds it: the board loaded, and a moment for the rows.
Engine::Task<> ShowArena() {
    co_await Gallery::Screens().AsyncView(std::string(SceneArena::kScene), true);
    // The instance is fetched again on each poll, since it may still be null at first. The wait
    // ends only when the board has at least one row.
    co_await Engine::WaitUntil([] {
        const SceneArena* arena = SceneArena::Instance();
        return arena && !arena->ListLeaderBoardPvpData.empty();
    });
    co_await Engine::Delay(300);
}

// Works on the arena already on screen: the instance is used without a null check, so this must
// run after ShowArena, as a state of the arena's entry.
Engine::Task<> ShowOpponents() {
    co_await SceneArena::Instance()->ListenerBtnFight();
    co_await Engine::Delay(300);
}

Engine::Task<> ShowHistory() {
    co_await Gallery::Screens().AsyncView(std::string(SceneHistoryPvp::kScene), false);
    // The scene is looked up by name on each poll, and the cast gives null both when it is not
    // there yet and when it is of another type, so either case just keeps waiting.
    co_await Engine::WaitUntil([] {
        const auto* history =
            dynamic_cast<const SceneHistoryPvp*>(Gallery::Screens().Find(SceneHistoryPvp::kScene));
        return history && history->IsAsyncComplete;
    });
    co_await Engine::Delay(300);
}

Engine::Task<> ShowDefence() {
    auto data = std::make_shared<DefenceForMationData>();
    // The area is set before the popup opens, so the popup receives it complete.
    data->area = EditEquipmentType::ARENA;
    co_await Gallery::Screens().Popup(std::string(PopupDefenceFormationPvp::kScene), data);
    co_await Engine::Delay(300);
}

Engine::Task<> ShowRewards() {
    // The leaderboard is loaded first when the manager holds no temporary data yet. Without a
    // manager the popup still opens, on what CreateFromSave can build alone.
    if (ArenaManager* manager = ArenaManager::TryInstance(); manager && !manager->TempData())
        co_await manager->InitLeaderBoard();
    co_await Gallery::Screens().Popup(std::string(PopupRewardsItemConfirm::kScene),
                                      PopupRewardsItemConfirmData::CreateFromSave());
}

// Both parameters are taken by value so that the coroutine owns them: the gallery lambdas pass
// temporaries that are gone while the popup is still opening.
Engine::Task<> ShowPopup(std::string scene, std::shared_ptr<Data> data) {
    co_await Gallery::Screens().Popup(std::move(scene), std::move(data));
}

// The naming popup as the game opens it: from the arena's door on the base, before the first
// visit, over the base with the bars put away.
Engine::Task<> ShowArenaNaming() {
    IOverlayMenu* menu = IOverlayMenu::TryInstance();
    // Without the menu the base tab cannot be selected, so the entry fails with a clear message
    // instead of showing the popup over the wrong screen.
    if (!menu) throw std::logic_error("the overlay menu is not loaded");
    co_await menu->ChangeToggle(MainTab::Base);
    // The tab change can leave the input shield up; the naming popup is opened only once it is
    // down.
    co_await Engine::WaitUntil([] { return !SceneManager::Instance().ActiveShield(); });
    co_await Gallery::Screens().AsyncView(std::string(PopupNewNameArena::kScene), true, nullptr,
                                          true);
}

// Like ShowPopup, but for full scenes, with a pause after the view so that it can settle. It owns
// its arguments for the same reason.
Engine::Task<> ShowView(std::string scene, std::shared_ptr<Data> data) {
    co_await Gallery::Screens().AsyncView(std::move(scene), true, std::move(data));
    co_await Engine::Delay(300);
}

}  // namespace

// The layout and scene loaders are needed in any case, while a null gallery is allowed and leaves
// out only the gallery entries.
void RegisterModes(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    ReddotManager::Instance().AddCatalogue(AddModeReddots);
    // The ends of the modes' battles.
    RegisterArenaCompletion();
    RegisterPrizeHuntCompletion();
    RegisterTokensHunterCompletion();
    RegisterHeroTrialCompletion();
    RegisterChallengeCompletion();
    SingleTonInGameHandleManager& managers = SingleTonInGameHandleManager::Instance();
    // The managers are registered by type together with a name, which is spelled by hand and does
    // not follow a renamed class.
    managers.RegisterManagerOnce<ArenaManager>("ArenaManager");
    managers.RegisterManagerOnce<ArenaUtil>("ArenaUtil");
    // The data is built when the link is called, not here, so it reflects the save at that moment.
    // The stated return type turns the result into the base Data pointer that the link returns.
    EventLinks::Instance().arenaRewards = []() -> std::shared_ptr<Data> {
        return PopupRewardsItemConfirmData::CreateFromSave();
    };

    // Parts shared by several modes come first. As with the arena's controllers below, the string
    // repeats the class name and has to be kept in step with it by hand.
    layouts.RegisterController<SliderItem>("SliderItem");
    layouts.RegisterController<PopupBuyItem>("PopupBuyItem");
    layouts.RegisterController<LockPageReward>("LockPageReward");
    layouts.RegisterController<PlusItemView>("PlusItemView");
    layouts.RegisterScene(scenes, std::string(PopupBuyItem::kScene), "modes/common/s_popupBuyItem");

    layouts.RegisterController<SceneArena>("SceneArena");
    layouts.RegisterController<ArenaItem>("ArenaItem");
    layouts.RegisterController<PopupChoosePvp>("PopupChoosePvp");
    layouts.RegisterController<UserPvpItem>("UserPvpItem");
    layouts.RegisterController<PopupBuyArenaTicket>("PopupBuyArenaTicket");
    layouts.RegisterController<PopupNewNameArena>("PopupNewNameArena");
    layouts.RegisterController<SceneHistoryPvp>("SceneHistoryPvp");
    layouts.RegisterController<HistoryPvpItem>("HistoryPvpItem");
    layouts.RegisterController<PopupDefenceFormationPvp>("PopupDefenceFormationPvp");
    layouts.RegisterController<PopupRewardsItemConfirm>("PopupRewardsItemConfirm");
    layouts.RegisterController<RewardItemPanel>("RewardItemPanel");
    layouts.RegisterController<SceneRewardArena>("SceneRewardArena");
    layouts.RegisterController<ArenaRewardRankItem>("ArenaRewardRankItem");
    layouts.RegisterController<SceneDailyRanking>("SceneDailyRanking");
    // Each scene name is paired with the path of its layout. The path is a separate literal, so
    // changing kScene does not move the layout, and its letter case counts, as in s_DailyRanking.
    layouts.RegisterScene(scenes, std::string(SceneArena::kScene), "modes/arena/s_arena");
    layouts.RegisterScene(scenes, std::string(PopupBuyArenaTicket::kScene),
                          "modes/arena/s_popupBuyArenaTicket");
    layouts.RegisterScene(scenes, std::string(PopupNewNameArena::kScene),
                          "modes/arena/s_popupNewNameArena");
    layouts.RegisterScene(scenes, std::string(SceneHistoryPvp::kScene), "modes/arena/s_historyPvp");
    layouts.RegisterScene(scenes, std::string(PopupDefenceFormationPvp::kScene),
                          "modes/arena/s_defenceFormationPvp");
    layouts.RegisterScene(scenes, std::string(PopupRewardsItemConfirm::kScene),
                          "modes/arena/s_popupRewardItemsConfirm");
    layouts.RegisterScene(scenes, std::string(SceneRewardArena::kScene),
                          "modes/arena/s_rewardArena");
    layouts.RegisterScene(scenes, std::string(SceneDailyRanking::kScene),
                          "modes/arena/s_DailyRanking");
    // The modes with their own folders get the same gallery pointer, null included, so each has to
    // cope with null. These calls must stay above the early return, or a game without a gallery
    // would lose those modes.
    RegisterHeroTrial(layouts, scenes, gallery);
    RegisterTraining(layouts, scenes, gallery);

    RegisterHonour(layouts, scenes, gallery);
    RegisterTokensHunter(layouts, scenes, gallery);
    RegisterPrizeHunt(layouts, scenes, gallery);
    RegisterDeepBottomExplorer(layouts, scenes, gallery);
    RegisterImmortalIsland(layouts, scenes, gallery);
    RegisterChallenge(layouts, scenes, gallery);

    if (!gallery) return;
    const std::string arena(SceneArena::kScene);
    gallery->Add(arena, [] { return ShowArena(); });
    // Added under the arena's scene name as a further state, which is why ShowOpponents can count
    // on the arena.
    gallery->AddState(arena, "opponents", [] { return ShowOpponents(); });
    gallery->Add(std::string(SceneHistoryPvp::kScene), [] { return ShowHistory(); });
    gallery->Add(std::string(PopupDefenceFormationPvp::kScene), [] { return ShowDefence(); });
    gallery->Add(std::string(PopupRewardsItemConfirm::kScene), [] { return ShowRewards(); });
    gallery->Add(std::string(SceneRewardArena::kScene),
                 [] { return ShowView(std::string(SceneRewardArena::kScene), nullptr); });
    // Fresh data is made for each showing, so nothing that a scene changes in it carries over to
    // the next one.
    gallery->Add(std::string(SceneDailyRanking::kScene), [] {
        auto data = std::make_shared<DataSceneRanking>();
        data->numdayRanking = 3;
        return ShowView(std::string(SceneDailyRanking::kScene), data);
    });
    // The ticket popup gets default data with no item named, unlike the general purchase popup
    // below, which is given an item id to show.
    gallery->Add(std::string(PopupBuyArenaTicket::kScene), [] {
        return ShowPopup(std::string(PopupBuyArenaTicket::kScene),
                         std::make_shared<PopupBuyItemData>());
    });
    gallery->Add(std::string(PopupBuyItem::kScene), [] {
        auto data = std::make_shared<PopupBuyItemData>();
        data->itemId = "CUR7";
        return ShowPopup(std::string(PopupBuyItem::kScene), data);
    });
    gallery->Add(std::string(PopupNewNameArena::kScene), ShowArenaNaming);
}

}  // namespace Velkar
