/*
 * Hooks the wall of honour into a game and, where there is a gallery, gives it a way to open the
 * four screens. RegisterHonour puts the manager, the controllers and the scenes in place first;
 * the gallery entries are lambdas that start one of the coroutines below when they are called.
 * Such a coroutine opens its screen with the data it needs and then waits a fixed time before it
 * ends.
 */
#include "modes/honour/honour_register.h"

#include <memory>
#include <string>

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "modes/honour/popup_woh_reward.h"
#include "modes/honour/wall_of_honor_scene.h"
#include "modes/honour/woh_leader_board_scene.h"
#include "modes/honour/woh_manager.h"
#include "records/modes/modes_wire.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

namespace {

// The wall as the veteran finds it, once its entrance has played.
Engine::Task<> ShowWall() {
    co_await Gallery::Screens().AsyncView(std::string(WallOfHonorScene::kScene), true);
    co_await Engine::Delay(1200);
}

Engine::Task<> ShowBoard(ProgressionType ladder) {
    // A state follows the board already open: the player leaves it for another ladder.
    if (const Controller* open = Gallery::Screens().Find(WoHLeaderBoardScene::kScene);
        open && open->GetNode()->ActiveInHierarchy()) {
        // An open board was given its ladder when it opened, so it is closed and gets time to
        // leave before the next one is opened with other data.
        Gallery::Screens().Close(WoHLeaderBoardScene::kScene);
        co_await Engine::Delay(600);
    }
    auto data = std::make_shared<WoHLeaderBoardScene::WoHLeaderBoardData>();
    data->progressionType = ladder;
    co_await Gallery::Screens().AsyncView(std::string(WoHLeaderBoardScene::kScene), true, data);
    co_await Engine::Delay(600);
}

Engine::Task<> ShowMilestones(ProgressionType ladder) {
    auto data = std::make_shared<PopupWoHReward::PopupWoHRewardData>();
    data->ProgressionType = ladder;
    co_await Gallery::Screens().Popup(std::string(PopupWoHReward::kScene), data);
    co_await Engine::Delay(600);
}

// The completers of the first reached milestone of the human ladder.
Engine::Task<> ShowCompleters() {
    // The popup opens even if nothing fills this list: without a manager, an answer or a human
    // ladder it shows its empty note.
    auto data = std::make_shared<PopupWoHTopPlayerScene::PopupWoHTopPlayerSceneData>();
    if (WoHManager* manager = WoHManager::TryInstance()) {
        const auto response = co_await manager->GetWallOfHonorData();
        // Find gives a pointer to an entry that can itself be null, hence the two tests before
        // `dataList` is read.
        const auto* ladder =
            response ? response->progressionData.Find("humanProgression") : nullptr;
        if (ladder && *ladder)
            for (const auto& [score, completers] : (*ladder)->dataList) {
                // The loop ends after the first entry in the container's order, even when that
                // entry's list is empty.
                data->TopPlayerCompleteDetailsList = completers;
                break;
            }
    }
    co_await Gallery::Screens().Popup(std::string(PopupWoHTopPlayerScene::kScene), data);
    co_await Engine::Delay(300);
}

}  // namespace

void RegisterHonour(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    auto& registry = SingleTonInGameHandleManager::Instance();
    registry.RegisterManagerOnce<WoHManager>("WoHManager");

    // Rows are registered beside their screens because the popups fetch them from layout nodes
    // with Get and pass over a node that has none.
    layouts.RegisterController<WoHTopData>("WoHTopData");
    layouts.RegisterController<WallOfHonorScene>("WallOfHonorScene");
    layouts.RegisterController<WoHDataDetail>("WoHDataDetail");
    layouts.RegisterController<WoHLeaderBoardScene>("WoHLeaderBoardScene");
    layouts.RegisterController<WoHRewardDetail>("WoHRewardDetail");
    layouts.RegisterController<PopupWoHReward>("PopupWoHReward");
    layouts.RegisterController<WoHTopPlayerCompleteDetail>("WoHTopPlayerCompleteDetail");
    layouts.RegisterController<PopupWoHTopPlayerScene>("PopupWoHTopPlayerScene");
    // The openers and the Close calls use the same kScene constants, so a scene is renamed in one
    // place.
    layouts.RegisterScene(scenes, std::string(WallOfHonorScene::kScene),
                          "modes/honour/s_wallOfHonor");
    layouts.RegisterScene(scenes, std::string(WoHLeaderBoardScene::kScene),
                          "modes/honour/s_wohLeaderBoard");
    layouts.RegisterScene(scenes, std::string(PopupWoHReward::kScene),
                          "modes/honour/s_popupWohReward");
    layouts.RegisterScene(scenes, std::string(PopupWoHTopPlayerScene::kScene),
                          "modes/honour/s_popupWohTopPlayer");

    // The registrations above stand without a gallery; what is left out is the entries for viewing
    // the screens.
    if (!gallery) return;
    gallery->Add(std::string(WallOfHonorScene::kScene), [] { return ShowWall(); });
    // The board has a plain entry for the human ladder and a state "stage", which leads to the
    // same scene with another ladder.
    const std::string board(WoHLeaderBoardScene::kScene);
    gallery->Add(board, [] { return ShowBoard(ProgressionType::humanProgression); });
    gallery->AddState(board, "stage", [] { return ShowBoard(ProgressionType::stageProgression); });
    gallery->Add(std::string(PopupWoHReward::kScene),
                 [] { return ShowMilestones(ProgressionType::humanProgression); });
    gallery->Add(std::string(PopupWoHTopPlayerScene::kScene), [] { return ShowCompleters(); });
}

}  // namespace Velkar
