/*
 * Makes the prize hunt's screens known to the engine and, where there is a gallery, tells it how
 * to bring each screen into a state worth a picture. RegisterPrizeHunt ties controller names to
 * classes and scene names to layouts, and the Show functions are the gallery's recipes. A recipe
 * opens its screens in order, then waits for a state or a fixed time. The "searching" and "found"
 * recipes open nothing themselves and work on the matching screen that is already there.
 */
#include "modes/prizehunt/prizehunt_register.h"

#include <memory>
#include <string>

#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "modes/common/mode_screen.h"
#include "modes/prizehunt/prizehunt_find_opponent_scene.h"
#include "modes/prizehunt/prizehunt_history_scene.h"
#include "modes/prizehunt/prizehunt_lobby_scene.h"
#include "modes/prizehunt/prizehunt_result_bet_info.h"
#include "records/core/config_all.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

namespace {

Engine::Task<> ShowLobby() {
    co_await Gallery::Screens().AsyncView(std::string(PrizeHuntScene::kScene), true);
    // UpdateRoomInfor waits 500 ms before it asks for the players online, so 1200 leaves about 700
    // ms for the answer to reach the cells.
    co_await Engine::Delay(1200);
}

// The lobby behind, then the matching screen in the first room.
Engine::Task<> ShowMatching() {
    auto data = std::make_shared<PrizeHuntFindOpponentData>();
    // Without a config, or with no rooms in it, the screen opens with a default RoomConfig.
    if (const ConfigAll* config = GameData::TryConfig(); config && !config->RoomConfig.empty())
        data->roomConfig = *config->RoomConfig.front();
    co_await Gallery::Screens().AsyncView(std::string(PrizeHuntScene::kScene), true);
    co_await Gallery::Screens().AsyncView(std::string(PrizeHuntFindOpponentScene::kScene), true,
                                          data);
    co_await Engine::WaitUntil([] {
        const auto* screen = PrizeHuntFindOpponentScene::Instance();
        return screen && screen->State() == PrizeHuntFindOpponentScene::Status::InRoom;
    });
    co_await Engine::Delay(300);
}

// The same screen while it searches, the portraits turning: the picture is taken before the
// sandbox's match arrives.
Engine::Task<> ShowSearching() {
    auto* screen = PrizeHuntFindOpponentScene::Instance();
    if (!screen) co_return;
    // The search is started detached because it runs on past the Finding state; awaiting it here
    // would miss the moment to be shown.
    Engine::RunDetached(screen->OnFindOpponentClick(), "the gallery's search");
    co_await Engine::WaitUntil([] {
        const auto* searching = PrizeHuntFindOpponentScene::Instance();
        return searching && searching->State() == PrizeHuntFindOpponentScene::Status::Finding;
    });
}

// The opponent found, in the moment before the battle begins.
Engine::Task<> ShowFound() {
    auto* screen = PrizeHuntFindOpponentScene::Instance();
    if (!screen) co_return;
    Engine::RunDetached(screen->OnFindOpponentClick(), "the gallery's search");
    // The screen is looked up anew on each test and not through the pointer above, so one that
    // closes meanwhile is not read.
    co_await Engine::WaitUntil([] {
        const auto* found = PrizeHuntFindOpponentScene::Instance();
        return found && found->State() == PrizeHuntFindOpponentScene::Status::ReadyToMatch;
    });
}

Engine::Task<> ShowHistory() {
    co_await Gallery::Screens().AsyncView(std::string(PrizeHuntScene::kScene), true);
    co_await Gallery::Screens().AsyncView(std::string(PrizeHuntHistoryScene::kScene), false);
    // The cast gives null while the history is not open, so the wait covers both the opening and
    // the loading of the screen.
    co_await Engine::WaitUntil([] {
        const auto* history = dynamic_cast<const PrizeHuntHistoryScene*>(
            Gallery::Screens().Find(PrizeHuntHistoryScene::kScene));
        return history && history->IsAsyncComplete;
    });
    co_await Engine::Delay(300);
}

}  // namespace

void OpenPrizeHuntLobby() {
    Engine::RunDetached(
        SceneManager::Instance().AsyncView(std::string(PrizeHuntScene::kScene), true),
        "the prize-hunt lobby");
}

void RegisterPrizeHunt(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                       Gallery* gallery) {
    // These names are how a layout refers to its controller class. PrizeHuntResultBetInfo is
    // registered as a controller only and has no scene of its own here.
    layouts.RegisterController<PrizeHuntLobbyItem>("PrizeHuntLobbyItem");
    layouts.RegisterController<PrizeHuntScene>("PrizeHuntScene");
    layouts.RegisterController<PrizeHuntFindOpponentScene>("PrizeHuntFindOpponentScene");
    layouts.RegisterController<PrizeHuntHistoryScene>("PrizeHuntHistoryScene");
    layouts.RegisterController<PrizeHuntResultBetInfo>("PrizeHuntResultBetInfo");
    layouts.RegisterScene(scenes, std::string(PrizeHuntScene::kScene),
                          "modes/prizehunt/prizehunt_lobby");
    layouts.RegisterScene(scenes, std::string(PrizeHuntFindOpponentScene::kScene),
                          "modes/prizehunt/prizehunt_find_opponent");
    layouts.RegisterScene(scenes, std::string(PrizeHuntHistoryScene::kScene),
                          "modes/prizehunt/prizehunt_history");

    // The gallery is optional. The layouts and scenes are registered above this line, so the prize
    // hunt is complete without one.
    if (!gallery) return;
    gallery->Add(std::string(PrizeHuntScene::kScene), [] { return ShowLobby(); });
    const std::string matching(PrizeHuntFindOpponentScene::kScene);
    gallery->Add(matching, [] { return ShowMatching(); });
    gallery->AddState(matching, "searching", [] { return ShowSearching(); });
    gallery->AddState(matching, "found", [] { return ShowFound(); });
    gallery->Add(std::string(PrizeHuntHistoryScene::kScene), [] { return ShowHistory(); });
}

}  // namespace Velkar
