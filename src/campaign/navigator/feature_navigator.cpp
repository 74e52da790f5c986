/*
 * Turns a feature key into a visit: the key is looked up in one route table, the main tab is
 * switched where the route names one, and then a screen or the key's own handler opens.
 * GoToFeature and GoToFeatureAsync both run Navigate and differ in who deals with a failure. Table
 * screens, arena, guild and maze go through OpenScene, which checks that the screen is registered
 * and closes it before opening it anew. For guild members and the maze, server data must be at
 * hand first, and the entry stops when it is not.
 */
#include "services/navigator/feature_navigator.h"

#include <array>
#include <memory>

#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "campaign/home/idle_scene.h"
#include "campaign/idle/popup_fast_rewards.h"
#include "campaign/menu/overlay_menu.h"
#include "core/local/local_save_support.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/time/time_utils.h"
#include "engine/log/log.h"
#include "guild/service/guild_manager.h"
#include "guild/skills/guild_skill_rules.h"
#include "net/endpoints/campaign/maze_requests.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/maze/maze_wire.h"
#include "records/net/request_records.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/lobby_data.h"
#include "services/maze/maze_run.h"
#include "services/menu/menu_texts.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_support.h"
#include "widgets/common/day_refresh.h"

namespace Velkar {
namespace {

constexpr std::string_view kStoreScene = "s_store";

// Key, tab (-1: none) and the screen the key opens (empty: a handler of its own).
struct Route {
    std::string_view key;
    int tab;
    std::string_view scene;
};
// The array size must follow the number of rows: a row too many does not compile, while a missing
// one leaves a blank route with an empty key and tab 0.
constexpr std::array<Route, 25> kRoutes{{
    {"gacha", 0, "s_gacha"},
    {"starUpgrade", 0, "s_starUpgrade"},
    {"spiritLodge", 0, "s_spiritLodge"},
    {"totem", 0, "s_totem"},
    {"shop", 0, kStoreScene},
    {"heroStore", 0, kStoreScene},
    {"mazeStore", 0, kStoreScene},
    {"communityHouse", 0, "s_communityHouse"},
    {"challenge", 1, "s_challenge"},
    {"bounty", 1, "s_bounty"},
    {"generalTower", 1, "s_tower"},
    {"raceTower", 1, "s_tower"},
    {"dungeon", 1, "s_dungeon"},
    {"grandAdventures", 1, "s_grandLevelSelection"},
    {"arcanemaze", 1, ""},
    {"Home", 2, ""},
    {"idleLoot", 2, ""},
    {"friends", 2, ""},
    {"Battle", 2, ""},
    {"godspeed", 2, ""},
    {"roster", 3, "s_formation"},
    {"quest", -1, ""},
    {"arena", -1, ""},
    {"guild", -1, ""},
    {"wallOfHonor", -1, "s_wallOfHonor"},
}};

constexpr std::string_view kMazeScene = "s_Arcanemaze";

const Route* Find(std::string_view key) {
    for (const Route& route : kRoutes)
        if (route.key == key) return &route;
    return nullptr;
}

// The key and the callback are taken by value, so that they live in the coroutine across its
// waits. A feature that fails the unlock check ends here, at most with a toast, and neither
// onSuccess nor onGotoFeature fires.
Engine::Task<> Navigate(FeatureNavigator* navigator, std::string key,
                        std::function<void()> onSuccess, bool isCheckUnlock) {
    if (isCheckUnlock && !Utilities::CheckUnlockFeature(key)) {
        if (const ConfigAll* config = GameData::TryConfig()) {
            if (const auto* row = config->UnlockConfigRef.Find(key); row && *row)
                ToastMessageController::Show(MenuTexts::UnlockTextOfStage((*row)->require));
        }
        co_return;
    }
    // Runs once the unlock check is passed or skipped, before any tab or screen changes, so it
    // does not mean that the feature has opened. A key without a route gets this far too and is
    // still emitted at the end.
    if (onSuccess) onSuccess();
    AnalyticManager::AnalyticsSelectContent(key, key);
    if (const Route* route = Find(key)) {
        if (key == "godspeed") SceneManager::Instance().CloseAllCurrentScene();
        if (route->tab >= 0) {
            // The tab change is awaited, so that the screen opens after the menu has switched. The
            // table's number is cast straight to MainTab, so reordering that enum means
            // renumbering the table.
            if (OverlayMenu* menu = OverlayMenu::TryInstance())
                co_await menu->ChangeToggle(MainTab(route->tab));
        }
        // Home and idleLoot match no branch below: their visit is the tab change alone.
        if (!route->scene.empty()) {
            (void)navigator->OpenScene(std::string(route->scene));
            if (key == "totem") ReddotManager::Instance().DisableReddotForever(ReddotName::Totem);
        } else if (key == "arcanemaze") {
            (void)navigator->HandleMaze();
        } else if (key == "friends") {
            if (OverlayMenu* menu = OverlayMenu::TryInstance()) menu->OnTapFriend();
        } else if (key == "Battle") {
            (void)navigator->HandleBattle();
        } else if (key == "godspeed") {
            if (IdleScene* home = IdleScene::Instance())
                home->PopupScene(std::string(PopupFastRewards::kScene));
        } else if (key == "quest") {
            co_await SceneManager::Instance().Popup("s_quest", nullptr);
        } else if (key == "arena") {
            navigator->HandleArena();
        } else if (key == "guild") {
            (void)navigator->HandleGuild();
        }
    }
    // Listeners may hear the key while a screen is still opening, because the calls cast to void
    // above are not awaited; the tab change and the quest popup are.
    navigator->onGotoFeature.Emit(key);
}

}  // namespace

FeatureNavigator& FeatureNavigator::Instance() {
    static FeatureNavigator navigator;
    return navigator;
}

// Gives nothing both for an unknown key and for a route without a tab: "roster" yields tab 3,
// "quest" yields nullopt.
std::optional<MainTab> FeatureNavigator::TabOf(std::string_view featureName) {
    const Route* route = Find(featureName);
    if (!route || route->tab < 0) return std::nullopt;
    return MainTab(route->tab);
}

void FeatureNavigator::GoToFeature(std::string featureName, std::function<void()> onSuccess,
                                   bool isCheckUnlock) {
    // Nobody awaits this task, so its failure is logged here; a cancellation passes silently. In
    // GoToFeatureAsync the failure reaches the awaiting caller instead.
    Navigate(this, std::move(featureName), std::move(onSuccess), isCheckUnlock)
        .Then([](const Engine::Task<>& task) {
            if (task.Failed() && !task.IsCanceled())
                LogWarning(Engine::LogChannel::Scenes, "a feature did not open");
        });
}

Engine::Task<> FeatureNavigator::GoToFeatureAsync(std::string featureName,
                                                  std::function<void()> onSuccess,
                                                  bool isCheckUnlock) {
    co_await Navigate(this, std::move(featureName), std::move(onSuccess), isCheckUnlock);
}

Engine::Task<> FeatureNavigator::OpenScene(std::string sceneName) {
    // Just the store waits for the day refresh, whichever of its three keys led here; when the
    // pass is refused, the store stays closed.
    if (sceneName == kStoreScene && !co_await DayRefresh::Pass()) co_return;
    SceneManager& manager = SceneManager::Instance();
    if (!manager.IsRegistered(sceneName)) {
        // A feature of a later release: its screen opens by this name once it is there.
        LogInfo(Engine::LogChannel::Scenes, "no screen {} yet", sceneName);
        ToastMessageController::Show(MenuTexts::Tr("STRING_COMING_SOON"));
        co_return;
    }
    // Closing first makes a screen that is already up open anew, as when going from "generalTower"
    // to "raceTower", which share one screen.
    manager.Close(sceneName);
    co_await manager.AsyncView(sceneName, true, nullptr);
}

Engine::Task<> FeatureNavigator::HandleBattle() {
    co_await SceneManager::Instance().AsyncView(
        std::string(SceneLobbyBattle3D::kScene), true,
        std::make_shared<LobbyViewData>(BattleState::BossLoop));
}

void FeatureNavigator::HandleArena() {
    if (Utilities::SeasonPvPAvailable()) {
        (void)OpenScene("s_arena");
    } else {
        ToastMessageController::Show(MenuTexts::Tr("STRING_COMING_SEASON_NOT_START"));
    }
}

Engine::Task<> FeatureNavigator::HandleGuild() {
    if (!GuildUtilitites::InGuild()) {
        // The guild badge's first look of the day is spent on the search screen.
        if (auto* support = ReddotSupport::TryInstance())
            support->SaveReddotToDay(LocalSaveKeyName(LocalSaveKey::GuildDailyReset));
        ReddotManager::Instance().CheckReddot(ReddotName::Guild);
        co_await OpenScene("s_guildSearch");
        co_return;
    }
    // The badge is checked right away, because the early returns below end the entry before the
    // second check.
    ReddotManager::Instance().CheckReddot(ReddotName::Guild);
    auto* guild = GuildManager::TryInstance();
    if (guild == nullptr) co_return;
    auto server = ServerManager::Instance().Self<ServerManager>();
    server->ShowLoading(true);
    const auto info = co_await guild->GuildInfo(guild->data()->guildId, false);
    // The loading cover comes down before the answer is tested, so that the returns below cannot
    // leave it up.
    server->ShowLoading(false);
    if (!info) co_return;
    if (!GuildUtilitites::IsSuccessStatus(info->status)) {
        // Removed while away: the notice says so, and the entry ends there.
        co_await GuildUtilitites::HandleGuildResponseStatus(info->status);
        co_return;
    }
    // The grounds' mission badge reads the missions; a failed load has shown its error box and
    // the grounds stay closed.
    server->ShowLoading(true);
    const auto missions = co_await guild->GetGuildMission(false);
    server->ShowLoading(false);
    if (!missions) co_return;
    // The guild badge's first look of the day is spent on the grounds too.
    if (auto* support = ReddotSupport::TryInstance())
        support->SaveReddotToDay(LocalSaveKeyName(LocalSaveKey::GuildDailyReset));
    ReddotManager::Instance().CheckReddot(ReddotName::Guild);
    co_await OpenScene("s_guildGround");
}

Engine::Task<bool> FeatureNavigator::LoadMaze() {
    // Cleared before the request, not after it, so that a reload asked for while the answer is
    // under way is kept for the next entry.
    reloadMazeOnEntry = false;
    auto server = ServerManager::Instance().Self<ServerManager>();
    server->ShowLoading(true);
    const ArcanmazeReponse answer = co_await MazeRequests::GetArcanmaze(EmptyModelRequest{});
    server->ShowLoading(false);
    // A failed load drops the run held so far. HandleMaze then finds none on the next entry and
    // asks the server again, even though the reload flag is already cleared.
    MazeRun::Data() = answer.Failed() ? nullptr : answer.data;
    if (answer.Failed()) {
        co_await server->ShowErrorBox(answer);
        co_return false;
    }
    co_return true;
}

Engine::Task<> FeatureNavigator::HandleMaze() {
    // A run already held is reused without a request unless a reload was asked for. When LoadMaze
    // returns false it has shown the error box, so nothing more is said here.
    if ((!MazeRun::Get() || reloadMazeOnEntry) && !co_await LoadMaze()) co_return;
    // LoadMaze also succeeds when the answer carries no data, so the run has to be tested again
    // before its end time is read.
    if (!MazeRun::Get()) {
        LogInfo(Engine::LogChannel::Scenes, "Server return no data");
        co_return;
    }
    const std::int64_t endTime = MazeRun::Get()->endTime;
    // Measured on the server's clock, and a season ending at this very millisecond already counts
    // as over.
    if (endTime <= GameData::ServerUnixMsNow()) {
        ToastMessageController::Show(MenuTexts::Tr("STRING_EVENT_HAS_END"));
        co_return;
    }
    // The new season's badge stays off until a later season ends at another time.
    if (auto* checker = ModifiedValueChecker::TryInstance())
        checker->Save(ReddotName::ArcaneMazeNewSeason, std::to_string(endTime));
    AnalyticManager::AnalyticsSelectContent("mazeHardGate", "mazeHardGate");
    // The music changes after the checks above, so that an entry refused by them keeps the music
    // that was playing.
    if (auto* sound = SoundManager::TryInstance()) {
        sound->SetBgm2(BgmId::ENV_Mission);
        sound->SetBgmNonLoop(BgmId::MazeDungeon);
    }
    co_await OpenScene(std::string(kMazeScene));
}

}  // namespace Velkar
