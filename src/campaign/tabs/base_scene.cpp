/*
 * Runs the two hub tabs: BaseScene with its building cards and ModeScene with its game mode cards.
 * Each fills a table that ties a button, a lock, a badge and a feature key together, and refreshes
 * locks and badges from it when the tab opens and when it is on top again. A tap sets the music
 * and hands the key to FeatureNavigator; the arena and the maze run as coroutines, since they have
 * checks, a naming screen or a fetch to get through first. From OnAwake to OnObjectDestroyed each
 * scene is reachable through a file-level pointer and registered with the overlay menu for
 * tutorial checks.
 */
#include "campaign/tabs/base_scene.h"

#include "core/local/local_data.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/time/time_utils.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "records/campaign/campaign_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/maze/maze_wire.h"
#include "records/modes/modes_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/maze/maze_run.h"
#include "services/menu/menu_texts.h"
#include "services/navigator/feature_navigator.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_support.h"
#include "services/tutorial/tutorial_manager.h"

namespace Velkar {
namespace {

// The arena asks a champion who never chose a name for one before its first visit.
constexpr std::string_view kArenaNamingScene = "s_popupNewNameArena";

// These do not own the scenes. They are set on awake and cleared on destruction, so a caller of
// Instance() must expect null while the tab is not loaded.
BaseScene* baseInstance = nullptr;
ModeScene* modeInstance = nullptr;

// May be null, so each tap handler tests it and goes on without music.
SoundManager* Sound() {
    return SoundManager::TryInstance();
}

// Asks for the full menu, as the screen shown before may have left only part of it. The menu is
// reached through its interface, and the tab works without one.
void ShowMenu() {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::All);
}

// Hides a tab without deactivating its node, so its state and routines are kept. Transparency
// alone would leave the buttons tappable, hence the other two flags. A root without a canvas group
// is left unchanged.
void SetVisible(Engine::Node& root, bool visible) {
    if (auto group = root.Get<Engine::CanvasGroup>()) {
        group->alpha = visible ? 1.0f : 0.0f;
        group->blocksRaycasts = visible;
        group->interactable = visible;
    }
}

// The back key on a tab asks whether to leave the game.
Engine::Task<> ShowQuitPopup() {
    auto question = PopupMessage::Notice("POPUP_EXIT", false, "STRING_CANCEL");
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), question);
    // Only an explicit yes leaves the game: a missing answer or any other result keeps it running.
    if (answer && answer->Result == ReturnedData::YES)
        if (auto* loop = Engine::Loop::TryCurrent()) loop->Quit();
}

// Counts the hero cards in the save, with 0 standing for a missing save or inventory. The maze
// compares this number between visits.
int OwnedHeroes() {
    const User* save = GameData::TrySave();
    return save && save->inventory ? int(save->inventory->characterCards.Size()) : 0;
}

}  // namespace

// ---- Base ----

BaseScene* BaseScene::Instance() {
    return baseInstance;
}

void BaseScene::OnAwake() {
    baseInstance = this;
    // Each row holds the button, its lock, its badge, the feature key and the badge's name in the
    // red dot service. The pointers are borrowed from the scene's bindings and are valid only as
    // long as those are. The spirit lodge has no badge, so it has null and no name.
    cards = {
        {btnGacha.Ptr().get(), lockGacha.Ptr().get(), gachaRedDot.Ptr().get(), "gacha",
         ReddotName::Gacha},
        {btnStarUpgrade.Ptr().get(), lockStarUpgrade.Ptr().get(), starUpgradeRedDot.Ptr().get(),
         "starUpgrade", ReddotName::StarUpgrade},
        {btnSpiritLodge.Ptr().get(), lockSpiritLodge.Ptr().get(), nullptr, "spiritLodge"},
        {btnTotem.Ptr().get(), lockTotem.Ptr().get(), totemRedDot.Ptr().get(), "totem",
         ReddotName::Totem},
        // The forge has no card of its own: its badge sits on the hero store's.
        {btnShop.Ptr().get(), lockShop.Ptr().get(), blacksmithRedDot.Ptr().get(), "heroStore",
         ReddotName::BlackSmith},
        {btnHallOfFame.Ptr().get(), lockHallOfFame.Ptr().get(), wallOfHonorRedDot.Ptr().get(),
         "wallOfHonor", ReddotName::WallOrHonor},
        {btnGuild.Ptr().get(), lockGuid.Ptr().get(), guildRedDot.Ptr().get(), "guild",
         ReddotName::Guild},
        {btnCommunityHouse.Ptr().get(), lockCommunityHouse.Ptr().get(),
         communityHouseReddot.Ptr().get(), "communityHouse", ReddotName::ComminutiyHouse},
    };
    // The only card here that checks its data before leaving: without a gacha record the player
    // gets an error toast, and neither the music nor the screen changes.
    btnGacha->onClick = [this] {
        const User* save = GameData::TrySave();
        if (!save || !save->gacha) {
            ToastMessageController::Show(ScreenTexts::Tr("STRING_ERROR"));
            return;
        }
        if (auto* sound = Sound()) sound->SetBgmNonLoop(BgmId::Tavern_Gacha);
        Go("gacha");
    };
    btnStarUpgrade->onClick = [this] {
        if (auto* sound = Sound()) sound->SetBgmNonLoop(BgmId::Ascension);
        Go("starUpgrade");
    };
    btnSpiritLodge->onClick = [this] {
        if (auto* sound = Sound()) sound->SetBgmNonLoop(BgmId::SpiritLodge);
        Go("spiritLodge");
    };
    btnTotem->onClick = [this] {
        if (auto* sound = Sound()) sound->SetBgmNonLoop(BgmId::Totem);
        Go("totem");
    };
    btnShop->onClick = [this] {
        if (auto* sound = Sound()) sound->SetBgmNonLoop(BgmId::Store);
        Go("heroStore");
    };
    btnHallOfFame->onClick = [this] {
        // This card, the guild and the community house replace the main track, so a non-loop track
        // started by another card is stopped first.
        if (auto* sound = Sound()) {
            sound->StopBgmNonLoop();
            sound->SetBgm(BgmId::Honor);
        }
        Go("wallOfHonor");
    };
    btnGuild->onClick = [this] {
        if (auto* sound = Sound()) {
            sound->StopBgmNonLoop();
            sound->SetBgm(BgmId::Guild);
        }
        Go("guild");
    };
    btnCommunityHouse->onClick = [this] {
        if (auto* sound = Sound()) {
            sound->StopBgmNonLoop();
            sound->SetBgm(BgmId::Combat);
        }
        Go("communityHouse");
    };
    // A visit to the gacha or the totem can change what their badges should say, so the badges are
    // worked out again. The handler captures this scene, which is why the connection is kept in a
    // member and dropped on destruction.
    navigated = FeatureNavigator::Instance().onGotoFeature.Connect([this](const std::string& key) {
        if (key == "gacha" || key == "totem") UpdateReddot();
    });
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->RegisterCheckTutorial(this);
}

void BaseScene::OnObjectDestroyed() {
    // The subscription and the menu's registration both point at this scene, so they are released
    // before the base class tears it down.
    navigated = {};
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->UnRegisterCheckTutorial(this);
    // If a new instance has awoken before this one is destroyed, the pointer already belongs to
    // the newer scene and must stay.
    if (baseInstance == this) baseInstance = nullptr;
    Controller::OnObjectDestroyed();
}

void BaseScene::Go(const std::string& feature) {
    FeatureNavigator::Instance().GoToFeature(feature, {}, true);
}

// The completion flag is set last, so whoever waits for it finds badges, locks and menu already up
// to date.
void BaseScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    UpdateReddot();
    UpdateAllFeatureStatus();
    ShowMenu();
    IsAsyncComplete = true;
}

// Progress made in a screen above may have opened a feature or used up a badge, so the same
// refresh runs when the tab comes back on top.
void BaseScene::OnTopView() {
    Controller::OnTopView();
    UpdateReddot();
    UpdateAllFeatureStatus();
    ShowMenu();
}

void BaseScene::OnKeyBack() {
    StartRoutine(ShowQuitPopup());
}

// The service's check of the whole Camp group comes before the cards show their badges, so they
// show fresh results. Without a save the badges stay as they were.
void BaseScene::UpdateReddot() {
    if (!GameData::TrySave()) return;
    ReddotManager::Instance().CheckReddot(ReddotName::Camp);
    for (const HubCard& card : cards) card.ShowBadge();
}

// Unlike the badges, the locks are refreshed even when there is no save.
void BaseScene::UpdateAllFeatureStatus() {
    for (const HubCard& card : cards) card.ShowLock();
}

// Shows at most one tutorial hint and returns true if it did. Features are tried in the order
// gacha, totem, guild, elderTree: with totem and guild both active, only totem is shown and guild
// is left for a later call.
bool BaseScene::CheckTutorials() {
    if (!GetNode()->ActiveInHierarchy()) return false;
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return false;
    Engine::ScrollView* scroll = scrollRect->Get<Engine::ScrollView>().get();
    // Scrolling is given back on each check, which undoes the freeze of an earlier hint. It stays
    // free when no tutorial is active.
    if (scroll) scroll->vertical = true;
    const auto shown = [scroll] {
        // The pointed tile stays where the tutorial placed its hand.
        if (scroll) {
            // Turning vertical scrolling off does not by itself cancel movement already under way,
            // so that is stopped first.
            scroll->StopMovement();
            scroll->vertical = false;
        }
        return true;
    };
    for (const auto& [feature, button] :
         {std::pair{"gacha", btnGacha->GetNode()}, std::pair{"totem", btnTotem->GetNode()}}) {
        if (tutorial->IsFeatureTutorialActive(feature)) {
            tutorial->ShowStageTutorial(feature, 2, button);
            return shown();
        }
    }
    if (tutorial->IsFeatureTutorialActive("guild")) {
        tutorial->ShowStageTutorial("guild", 2, btnGuild->GetNode());
        // The guild's part is saved as soon as the hint is up, without waiting for a tap; the
        // arena on the other tab saves only from the hint's callback.
        tutorial->SaveCompletedFeaturePart("guild", 9999);
        return shown();
    }
    if (tutorial->IsFeatureTutorialActive("elderTree")) {
        // The community house is the last tile: the view moves to the end at once.
        if (scroll) scroll->SetVerticalNormalizedPosition(0);
        // The hint comes after the jump to the end, so the hand is placed at the tile's final
        // position, and the freeze comes last.
        tutorial->ShowStageTutorial("elderTree", 2, btnCommunityHouse->GetNode());
        return shown();
    }
    return false;
}

void BaseScene::ToggleVisible(bool visible) {
    SetVisible(*GetNode(), visible);
}

// ---- Mode ----

ModeScene* ModeScene::Instance() {
    return modeInstance;
}

void ModeScene::OnAwake() {
    modeInstance = this;
    // The rows have the same layout as on the base tab. The tower, the grand adventures and the
    // free slot carry no badge.
    cards = {
        {btnTower.Ptr().get(), towerLock.Ptr().get(), nullptr, "generalTower"},
        {btnBounty.Ptr().get(), bountyLock.Ptr().get(), bountyReddot.Ptr().get(), "bounty",
         ReddotName::Bounty},
        {btnArena.Ptr().get(), arenaLock.Ptr().get(), arenaReddot.Ptr().get(), "arena",
         ReddotName::Arena},
        {btnArcaneMaze.Ptr().get(), arcaneMazeLock.Ptr().get(), arcaneMazeReddot.Ptr().get(),
         "arcanemaze", ReddotName::ArcaneMaze},
        {btnGrandAdventures.Ptr().get(), grandAdventuresLock.Ptr().get(), nullptr,
         "grandAdventures"},
        // The slot kept for a mode to come has no feature of its own and never locks.
        {btnComingSoon.Ptr().get(), comingSoonLock.Ptr().get(), nullptr, ""},
    };
    btnTower->onClick = [] {
        if (auto* sound = Sound()) {
            sound->StopBgmNonLoop();
            sound->SetBgm2(BgmId::ENV_Mission);
            sound->SetBgm(BgmId::Tower);
        }
        FeatureNavigator::Instance().GoToFeature("generalTower", {}, true);
    };
    btnBounty->onClick = Call(&ModeScene::OnTapBounty);
    btnArena->onClick = Call(&ModeScene::OnArenaClicked);
    btnArcaneMaze->onClick = Call(&ModeScene::OnArcaneMazeClicked);
    btnGrandAdventures->onClick = Call(&ModeScene::OnGrandAdventuresClicked);
    // Only a toast: this button never reaches the navigator.
    btnComingSoon->onClick = [] {
        ToastMessageController::Show(MenuTexts::Tr("STRING_COMING_SOON"));
    };

    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->RegisterCheckTutorial(this);
}

void ModeScene::OnObjectDestroyed() {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->UnRegisterCheckTutorial(this);
    // As on the base tab, the pointer is cleared only if it still refers to this instance.
    if (modeInstance == this) modeInstance = nullptr;
    Controller::OnObjectDestroyed();
}

void ModeScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    UpdateAllFeatureStatus();
    CheckReddotFeature();
    ShowMenu();
    IsAsyncComplete = true;
}

void ModeScene::OnTopView() {
    Controller::OnTopView();
    UpdateAllFeatureStatus();
    CheckReddotFeature();
    ShowMenu();
}

void ModeScene::OnKeyBack() {
    StartRoutine(ShowQuitPopup());
}

void ModeScene::UpdateAllFeatureStatus() {
    for (const HubCard& card : cards) card.ShowLock();
}

// All badges are hidden first, so a player without a save sees none. The two service checks then
// run before the cards read their results.
void ModeScene::CheckReddotFeature() {
    for (const HubCard& card : cards)
        if (card.reddot) card.reddot->SetVisible(false);
    if (!GameData::TrySave()) return;
    ReddotManager::Instance().CheckReddot(ReddotName::ModeGame);
    // The maze hangs under no gate of the tab: the tab works it out itself.
    ReddotManager::Instance().CheckReddot(ReddotName::ArcaneMaze);
    for (const HubCard& card : cards) card.ShowBadge();
}

// Compares only the number of heroes with the one stored on the last maze visit. With 12 stored,
// owning 13 is a change, and so is owning 11.
bool ModeScene::HaveNewHero() const {
    return OwnedHeroes() != oldNumberHerro;
}

void ModeScene::OnTapBounty() {
    if (const User* save = GameData::TrySave(); save && save->bounty) {
        // The reset time is remembered as seen, so the new day badge can come back once a later
        // reset brings a different value.
        if (auto* checker = ModifiedValueChecker::TryInstance())
            checker->Save(ReddotName::BountyResetNewDay, std::to_string(save->bounty->resetTime));
    }
    if (auto* sound = Sound()) {
        sound->SetBgm2(BgmId::ENV_Mission);
        sound->SetBgmNonLoop(BgmId::BountyBoard);
    }
    FeatureNavigator::Instance().GoToFeature("bounty", {}, true);
}

void ModeScene::OnArenaClicked() {
    StartRoutine(ArenaFlow());
}

// The season check comes first, so before the season starts a tap only shows a toast: no badge is
// marked as seen and no music changes. The save pointer is read only before the naming screen is
// awaited, not after it.
Engine::Task<> ModeScene::ArenaFlow() {
    if (!Utilities::SeasonPvPAvailable()) {
        ToastMessageController::Show(MenuTexts::Tr("STRING_COMING_SEASON_NOT_START"));
        co_return;
    }
    const User* save = GameData::TrySave();
    if (save && save->pvp) {
        // The new season's badge is seen once the arena is entered.
        if (auto* checker = ModifiedValueChecker::TryInstance())
            checker->Save(ReddotName::ArenaNewSeason, std::to_string(save->pvp->timeEndSeason));
    }
    if (auto* sound = Sound()) {
        sound->StopBgmNonLoop();
        sound->SetBgm2(BgmId::ENV_Mission);
        sound->SetBgm(BgmId::Arena);
    }
    // Any missing record makes this false, so the tap goes straight on to the arena. A champion
    // renamed at least once is not asked either.
    const bool neverNamed = save && save->inventory && save->inventory->mainCharacter &&
                            save->inventory->mainCharacter->renameTime < 1;
    // The name is asked for only when the arena is unlocked; a locked arena falls through to the
    // ordinary navigation below.
    if (neverNamed && Utilities::CheckUnlockFeature("arena")) {
        // The arena shows the champion's name, so it is chosen first; this tap ends there.
        co_await SceneManager::Instance().AsyncViewWithReturnData(std::string(kArenaNamingScene),
                                                                  true, nullptr, true);
        co_return;
    }
    FeatureNavigator::Instance().GoToFeature("arena", {}, true);
}

void ModeScene::OnGrandAdventuresClicked() {
    if (auto* sound = Sound()) sound->StopBgmNonLoop();
    FeatureNavigator::Instance().GoToFeature("grandAdventures", {}, true);
}

void ModeScene::OnArcaneMazeClicked() {
    StartRoutine(ArcaneMazeFlow());
}

Engine::Task<> ModeScene::ArcaneMazeFlow() {
    // The fetch runs only when no run is held or the hero count has changed. If it fails, the tap
    // ends here without any message from this method.
    FeatureNavigator& navigator = FeatureNavigator::Instance();
    // A hero the run has not seen yet may join it: the run is fetched again.
    if ((!MazeRun::Get() || HaveNewHero()) && !co_await navigator.LoadMaze()) co_return;
    // The run is looked up again after the fetch, since the pointer must refer to what the fetch
    // left behind. It can still be null even when the fetch succeeded.
    const AcanmazeData* run = MazeRun::Get();
    if (!run) {
        Engine::LogInfo(Engine::LogChannel::Scenes, "Server return no data");
        co_return;
    }
    // The maze's music starts only while its season runs; an ended season only tells so.
    if (run->endTime <= GameData::ServerUnixMsNow()) {
        // An end time equal to the current server time already counts as over.
        ToastMessageController::Show(ScreenTexts::Tr("STRING_EVENT_HAS_END"));
        co_return;
    }
    // The hero count is stored only after the season check has passed. A tap that ended earlier
    // leaves the old number, so the next one fetches again if the count still differs.
    oldNumberHerro = OwnedHeroes();
    if (auto* checker = ModifiedValueChecker::TryInstance())
        checker->Save(ReddotName::ArcaneMazeNewSeason, std::to_string(run->endTime));
    AnalyticManager::AnalyticsSelectContent("mazeHardGate", "mazeHardGate");
    if (auto* sound = Sound()) {
        sound->SetBgm2(BgmId::ENV_Mission);
        sound->SetBgmNonLoop(BgmId::MazeDungeon);
    }
    // The key's own handler checks the season again before it opens the maze.
    navigator.GoToFeature("arcanemaze", {}, true);
}

bool ModeScene::CheckTutorials() {
    if (!GetNode()->ActiveInHierarchy()) return false;
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return false;
    // The order of this list is the priority: the first active feature wins and the rest wait for
    // another check. Both tower tutorials point at the same button.
    const std::pair<const char*, Engine::Node*> order[] = {
        {"bounty", btnBounty->GetNode()},
        {"generalTower", btnTower->GetNode()},
        {"raceTower", btnTower->GetNode()},
        {"arena", btnArena->GetNode()},
        {"arcanemaze", btnArcaneMaze->GetNode()},
        {"grandAdventures", btnGrandAdventures->GetNode()},
    };
    for (const auto& [feature, button] : order) {
        if (!tutorial->IsFeatureTutorialActive(feature)) continue;
        const std::string name = feature;
        // The name and the button are captured by value because this may run a frame later, when
        // the loop variables and the list are gone. The button's node still belongs to the scene.
        auto show = [name, button] {
            // The manager is looked up again when the hint is due, as it may have gone since the
            // check above.
            TutorialManager* running = TutorialManager::Instance();
            if (!running) return;
            // The callback passed here, not the showing of the hint, records the progress: the
            // arena saves its part and the maze raises a flag. For other features it does nothing.
            running->ShowStageTutorial(name, 2, button, [name] {
                if (TutorialManager* t = TutorialManager::Instance()) {
                    if (name == "arena") t->SaveCompletedFeaturePart("arena", 999);
                    if (name == "arcanemaze") t->isJustFinishArcanmaze = true;
                }
            });
        };
        // Only the bounty hint waits a frame. The method still returns true at once, so the caller
        // learns that a hint is on its way before it is visible.
        if (name == "bounty") {
            StartRoutine(DelayShowTuto(std::move(show)));
        } else {
            show();
        }
        return true;
    }
    return false;
}

// The function is taken by value so that it lives in the coroutine across the wait; a reference
// would outlive the caller's copy.
Engine::Task<> ModeScene::DelayShowTuto(std::function<void()> show) {
    co_await Engine::NextFrame();
    show();
}

void ModeScene::ToggleVisible(bool visible) {
    SetVisible(*GetNode(), visible);
}

}  // namespace Velkar
