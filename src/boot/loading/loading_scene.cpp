/*
 * Brings the player from log-in or the world map to the home screen, or from home to the world
 * map, while covering the work with the loading screen. OnStart picks the direction, and
 * RunAttempts repeats the matching attempt until it succeeds, waiting for a tap after each
 * failure. Flags on the scene let a repeated attempt pass over steps already taken, so their place
 * before or after a step decides whether that step can run again. The order within an attempt
 * matters: managers are filled before the triggers, tutorial, intro and main game scene that
 * follow. On success the loading scene unloads itself.
 */
#include "boot/loading/loading_scene.h"

#include <algorithm>

#include "battle_view/view/battle_world.h"
#include "boot/dev/gm_tools.h"
#include "boot/startup/start_failure.h"
#include "campaign/home/idle_scene.h"
#include "campaign/menu/overlay_menu.h"
#include "campaign/worldmap/world_map_scene.h"
#include "core/device/game_services.h"
#include "core/local/local_save_support.h"
#include "core/progress/progress_utils.h"
#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "events/luckybee/lucky_bee_manager.h"
#include "events/timed/consumption_manager.h"
#include "events/treasure/treasure_manager.h"
#include "events/wisdom/wisdom_manager.h"
#include "guild/service/guild_manager.h"
#include "heroes/union/union_manager.h"
#include "maze/pass/maze_battle_pass_manager.h"
#include "modes/arena/arena_manager.h"
#include "modes/herotrial/hero_trial_manager.h"
#include "modes/honour/woh_manager.h"
#include "modes/island/island_manager.h"
#include "net/flags/flag_manager.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/social/social_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/loading/loading_manager.h"
#include "services/power/combat_power.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/purchase/iap_manager.h"
#include "social/friends/friend_manager.h"
#include "summons/wheel/fortune_wheel_manager.h"

namespace Velkar {
namespace {

// The screen manager's built-in template: the bottom bar's tabs are the main tabs, which never
// enter the screen stack, and the game starts on the home tab.
SceneManagerSettings SceneManagerTemplate() {
    SceneManagerSettings settings;
    for (const std::string_view tab : OverlayMenu::kTabScenes) {
        if (tab.empty()) continue;
        // The index is the list's size before the tab is added, so empty names do not count. An
        // empty name, one other tab and then the idle tab give index 1, not 2.
        if (tab == IdleScene::kScene)
            settings.defaultMainTabIndex = static_cast<int>(settings.listMainTab.size());
        settings.listMainTab.emplace_back(tab);
    }
    return settings;
}

// The main game scene now alive, set in its OnAwake and cleared when it is destroyed; null in
// between.
MainGameScene* mainGame = nullptr;

// Missing save data, a missing tutorial record and a missing "intro" entry all count as 0, which
// IdleGameAttempt reads as an intro not yet begun.
int IntroProgress() {
    auto& server = ServerManager::Instance();
    if (!server.SaveData || !server.SaveData->tutorial) return 0;
    const auto& features = server.SaveData->tutorial->features;
    const int* found = features.Find("intro");
    return found == nullptr ? 0 : *found;
}

}  // namespace

void LoadingScene::OnAwake() {
    continueButton->onClick = Call(&LoadingScene::OnTouchToContinue);
    continueButton->GetNode()->SetActive(false);
    errorMsgText->SetText("");
    errorShowState = 0;
}

void LoadingScene::OnStart() {
    if (LoadingManager::Instance().TypeLoading == LoadingManager::LoadingType::ToWorldMap) {
        StartRoutine(LoadToWorldMap());
    } else {
        StartRoutine(LoadToIdleGame());
    }
}

Engine::Task<> LoadingScene::LoadToIdleGame() {
    co_await RunAttempts(&LoadingScene::IdleGameAttempt, "Load to idle game ");
}

Engine::Task<> LoadingScene::RunAttempts(Engine::Task<> (LoadingScene::*attempt)(),
                                         std::string logPrefix) {
    // An attempt that fails shows the short text with continue; the tap runs it again.
    for (;;) {
        ++attempts;
        // The text is carried out of the handler because C++ does not allow co_await inside a
        // catch block, and ShowError has to be awaited.
        std::string failure;
        try {
            co_await (this->*attempt)();
            co_return;
        } catch (const Engine::TaskCanceled&) {
            // Cancellation is no failure: it is passed on and ends the loop, so no error text
            // appears and no further attempt starts.
            throw;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        Engine::LogWarning(Engine::LogChannel::General, "{}{}", logPrefix, FailureForLog(failure));
        co_await ShowError(failure);
    }
}

Engine::Task<> LoadingScene::IdleGameAttempt() {
    auto& server = ServerManager::Instance();
    const auto mode = LoadingManager::Instance().TypeLoading;
    // Coming back from the world map only drops that scene. The other way in starts the time data
    // afresh and asks for the refresh time before anything else is loaded.
    if (mode == LoadingManager::LoadingType::ToIdleGame) {
        Engine::SceneLoader::Current().Unload(kWorldMapScene);
    } else {
        TimeManager::Instance().ResetData();
        const std::string refresh = co_await TimeManager::Instance().CheckRefreshTime(false);
        // A non-empty answer is the error text; throwing it hands it to RunAttempts, which logs it
        // and shows the error.
        if (!refresh.empty()) throw std::runtime_error(refresh);
    }
    if (!battlePassStarted) {
        // Set before the call, so a later failure does not start this load again.
        battlePassStarted = true;
        server.LoadBattlePassData();
    }
    if (!singletonsReady) {
        co_await InitSingleTon();
        // Set only after the wait, unlike the flag above: if InitSingleTon throws, the next
        // attempt runs it again in full.
        singletonsReady = true;
    }
    if (!SceneManager::TryInstance())
        SceneManager::Create(Engine::SceneLoader::Current(), SceneManagerTemplate());
    // The hold tooltip lies above every screen and answers the back key before them.
    ToolTipController::Create(Engine::LayoutLoader::Current(), Engine::SceneLoader::Current());
    co_await Engine::NextFrame();
    IAPManager::Instance().Init();
    {
        // The wait is created before the work and awaited after it, so the work falls inside the
        // 2000 ms instead of adding to them. A repeated attempt skips the work but still waits.
        auto stretch = Engine::Delay(kTriggerStretchMs);
        if (!triggersSet) {
            triggersSet = true;
            SetupTrigger();
            server.RefreshTotem();
            if (server.SaveData && server.SaveData->quest)
                server.FixQuestData(server.SaveData->quest);
            // A combat power of 0 is taken as not yet worked out and is filled from the whole team
            // inventory; other values are left alone.
            if (server.SaveData && server.SaveData->combatPower == 0) {
                server.UpdateCombatPower(
                    CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
            }
        }
        co_await std::move(stretch);
    }
    if (!tutorialPrepared) {
        tutorialPrepared = true;
        if (auto tutorial = TutorialManager::Create()) tutorial->InitTutorialStart();
    }
    // The saved intro progress alone decides: a player who never finished an intro step sees
    // the cinematic, and the first saved step ends it for good. (The tutorial's own part is 2
    // or more by now, so it cannot tell a first run.)
    if (!introShown && IntroProgress() == 0) {
        // The loading screen goes out of sight and out of reach, so the cinematic's skip
        // button takes the player's taps.
        const auto group = mainCanvasGroup->Get<Engine::CanvasGroup>();
        group->alpha = 0;
        group->blocksRaycasts = false;
        co_await SceneManager::Instance().AsyncView(std::string(kIntroScene), false, nullptr);
        // Ends when the intro reports itself complete, by its end or a skip, and also when the
        // screen can no longer be found, so a closed intro does not hold up the loading.
        co_await Engine::WaitUntil([] {
            const auto intro = SceneManager::Instance().Find(std::string(kIntroScene));
            return !intro || intro->IsAsyncComplete;
        });
        group->alpha = 1;
        group->blocksRaycasts = true;
    }
    // Set even when no intro was shown: the question is settled once, and a later attempt does not
    // ask it again.
    introShown = true;
    AreaManager::Instance().RefreshData();
    FixProfileData();
    SceneManager::Instance().InitOverlayMainMenu();
    if (!mainGameLoaded) {
        // Loaded additively, so the loading screen stays on top while the main game scene comes up
        // behind it.
        co_await Engine::SceneLoader::Current().LoadAsync(std::string(kMainGameScene),
                                                          Engine::LoadMode::Additive);
        mainGameLoaded = true;
    }
    if (!mainGameReady) {
        if (auto* scene = MainGameScene::Instance()) co_await scene->InitData();
        mainGameReady = true;
        // An open developer panel offers the tables of this log-in.
        if (auto* panel = GMTools::Instance()) panel->InitGeneral();
    }
    co_await Engine::Delay(kMusicDelayMs);
    if (auto* sound = SoundManager::TryInstance()) {
        sound->SetBgm(BgmId::Combat);
        sound->SetFxMixerState(FxPlayer::MixerGroupId::EnemyTeam, FxPlayer::MixerGroupState::Off);
        sound->SetFxMixerState(FxPlayer::MixerGroupId::MyTeam, FxPlayer::MixerGroupState::Off);
    }
    // The fade runs out with the wait beside it: the screen goes as it reaches nothing.
    StartRoutine(Fade(0, kFadeMs));
    co_await Engine::Delay(kFadeMs);
    Engine::SceneLoader::Current().Unload(kScene);
}

// Fills the feature managers in three stages: the in-game handles first, then the arena by itself,
// then the others side by side. OnInitDataComplete comes last because it announces that all of
// this data is in. A manager that does not exist is skipped, and an exception leaves through the
// caller to RunAttempts.
Engine::Task<> LoadingScene::InitSingleTon() {
    SingleTonInGameHandleManager::Instance().Init();
    if (auto* arena = ArenaManager::TryInstance()) co_await arena->InitData();
    // The feature loads of the game entry run together; the entry waits for the slowest.
    std::vector<Engine::Task<>> loads;
    if (auto* unions = UnionManager::TryInstance()) loads.push_back(unions->InitData());
    if (auto* pass = MazeBattlePassManager::TryInstance()) loads.push_back(pass->InitData());
    // The small coroutine turns this load into the Task<> the list holds. The manager goes in as a
    // parameter and not as a capture, because parameters are copied into the coroutine's frame
    // while the lambda object is gone at the end of the statement.
    if (auto* wall = WoHManager::TryInstance())
        loads.push_back(
            [](WoHManager* manager) -> Engine::Task<> { co_await manager->InitData(); }(wall));
    if (auto* guild = GuildManager::TryInstance()) loads.push_back(guild->InitData());
    if (auto* friends = FriendManager::TryInstance()) loads.push_back(friends->InitData());
    if (auto* trial = HeroTrialManager::TryInstance()) loads.push_back(trial->LoadAtEntry());
    if (auto* treasure = MysticalTreasureManager::TryInstance())
        loads.push_back(treasure->InitAtStart());
    if (auto* flags = FlagManager::TryInstance()) loads.push_back(flags->InitData());
    if (auto* gift = ConsumptionManager::TryInstance()) loads.push_back(gift->InitData());
    if (auto* wheel = FortuneWheelManager::TryInstance()) loads.push_back(wheel->InitData());
    if (auto* bee = LuckyBeeManager::TryInstance()) loads.push_back(bee->InitAll());
    if (auto* wisdom = TheChallengeOfWisdomManager::TryInstance())
        loads.push_back(wisdom->InitData());
    if (auto* island = ImmortalIslandManager::TryInstance()) loads.push_back(island->InitData());
    co_await Engine::WhenAll(std::move(loads));
    SingleTonInGameHandleManager::Instance().OnInitDataComplete();
}

// Raises the log-in counter before reading it, so a count of 1 marks the first log-in counted and
// a count of 2 clears CheckFirstLogin. The other checks are simply armed again. IdleGameAttempt
// guards the call with triggersSet, since a second call would count the same log-in twice.
void LoadingScene::SetupTrigger() {
    LocalSaveSupport::TryResetNextDay();
    LocalSaveSupport::CheckAppearTrigger = true;
    LocalSaveSupport::CheckPiggyBankTrigger = true;
    LocalSaveSupport::AddIntData(LocalSaveKey::Login, 1);
    LocalSaveSupport::CheckFirstLogin = LocalSaveSupport::GetIntData(LocalSaveKey::Login) == 1;
    LocalSaveSupport::CheckFirstLoginSevenDaysEvent = true;
    LocalSaveSupport::CheckFirstLoginThirtyDaysEvent = true;
    LocalSaveSupport::CheckFirstFlashSale = true;
}

void LoadingScene::FixProfileData() {
    // Double speed is a reward of the campaign: a profile from before it was reached loses it.
    if (GameData::TryConfig() && GameData::TrySave() &&
        !Utilities::CheckUnlockFeature("battleSpeedx2"))
        GameServices::Profile().IsDoubleSpeed = false;
}

// Shows the failure and returns after the tap. errorShowState tells where it stands: 1 while
// waiting, 2 once OnTouchToContinue has run, 0 when no error is open.
Engine::Task<> LoadingScene::ShowError(std::string errorText) {
    errorShowState = 1;
    errorMsgText->SetText(StartFailureText(errorText));
    continueButton->GetNode()->SetActive(true);
    loadingCircle->SetActive(false);
    co_await Engine::WaitUntil([this] { return errorShowState == 2; });
    errorShowState = 0;
}

void LoadingScene::OnTouchToContinue() {
    errorMsgText->SetText("");
    continueButton->GetNode()->SetActive(false);
    loadingCircle->SetActive(true);
    // Releases the wait in ShowError, which lets RunAttempts begin the next attempt.
    errorShowState = 2;
}

Engine::Task<> LoadingScene::LoadToWorldMap() {
    Engine::LogInfo(Engine::LogChannel::General, "Load to world map");
    co_await RunAttempts(&LoadingScene::WorldMapAttempt, "");
}

Engine::Task<> LoadingScene::WorldMapAttempt() {
    auto& scenes = Engine::SceneLoader::Current();
    // A repeated attempt may find the map loaded by the one before; loading it again would add a
    // second copy.
    if (!scenes.IsLoaded(kWorldMapScene))
        co_await scenes.LoadAsync(std::string(kWorldMapScene), Engine::LoadMode::Additive);
    co_await Engine::NextFrame();
    // Without a map instance the data step is skipped and the attempt still counts as a success.
    if (WorldMap3dScene* map = WorldMap3dScene::Instance()) co_await map->LoadData();
    co_await Engine::Delay(kWorldMapSettleMs);
    // The loading screen fades out over the map while it is already being unloaded.
    StartRoutine(Fade(0, kWorldMapFadeMs));
    scenes.Unload(kScene);
}

// Moves the canvas group's alpha from its present value to the target. Fading from 1 to 0 over 300
// ms, 75 ms gives t = 0.25, eased 0.125 and alpha 0.875; 150 ms gives t = 0.5 and alpha 0.5. The
// clamp makes the last frame land exactly on the target, however late it comes.
Engine::Task<> LoadingScene::Fade(float to, double ms) {
    auto group = mainCanvasGroup->Get<Engine::CanvasGroup>();
    if (!group) co_return;
    const float from = group->alpha;
    const Engine::Clock& clock = Engine::Loop::Current().Time();
    const double start = clock.GameTimeMs();
    // Each frame takes the point of the fade its game time has reached, in-out quadratic.
    for (float t = 0; t < 1;) {
        co_await Engine::NextFrame();
        t = static_cast<float>(std::clamp((clock.GameTimeMs() - start) / ms, 0.0, 1.0));
        const float eased = t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        group->alpha = from + (to - from) * eased;
    }
}

MainGameScene* MainGameScene::Instance() {
    return mainGame;
}

void MainGameScene::OnAwake() {
    mainGame = this;
}

void MainGameScene::OnObjectDestroyed() {
    // Clears the pointer only if it is still this scene's own, so a successor that has already
    // registered itself is kept.
    if (mainGame == this) mainGame = nullptr;
    BattleWorld::Close();
    Controller::OnObjectDestroyed();
}

Engine::Task<> MainGameScene::InitData() {
    // The battle world opened here is closed again in OnObjectDestroyed.
    co_await BattleWorld::Open();
    IAPManager::Instance().Init();
    co_return;
}

void HomePlaceholder::OnAwake() {
    // Set before the early return, so the screen counts as complete even when there is no server
    // manager to take a name from.
    IsAsyncComplete = true;
    if (!ServerManager::HasInstance()) return;
    auto& server = ServerManager::Instance();
    if (server.SaveData) {
        txtPlayerName->SetText(server.SaveData->name);
        // A save without progress shows level 0.
        const int level = server.SaveData->progress ? server.SaveData->progress->currentLevel : 0;
        txtPlayerLevel->SetText(ScreenTexts::Tr("STRING_LV") + " " + std::to_string(level));
    }
}

}  // namespace Velkar
