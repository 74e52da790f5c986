/*
 * Hooks the training camp into the game: it registers four layout controllers and the camp scene
 * and, when a gallery is given, two gallery entries. Both entries work on the same scene. The
 * plain one asks the server for the camp, puts it into the save and opens the scene; the lockedDay
 * state then looks that scene up and taps its third day. The state depends on the scene being open
 * and otherwise just waits.
 */
#include "modes/training/register_training.h"
#include "net/endpoints/modes/mode_requests.h"

#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/ui_image.h"
#include "events/quests/campain_quest_view.h"
#include "modes/common/mode_screen.h"
#include "modes/common/reward_strips.h"
#include "modes/training/training_cam_page.h"
#include "modes/training/training_camp_scene.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "widgets/controls/progress_bar.h"

namespace Velkar {

namespace {

// The camp as the server has it now, into the save; false when the server refused.
Engine::Task<bool> RefreshCamp() {
    const TrainingCampUpdateResponse answer =
        co_await ModeRequests::UpdateTrainingCamp(EmptyModelRequest{});
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return false;
    }
    // The save can be missing and the answer can come without a camp. Either way nothing is
    // stored, yet the result is still true.
    if (User* save = GameData::TrySave(); save && answer.trainingCamp)
        save->trainingCamp = answer.trainingCamp;
    co_return true;
}

Engine::Task<> ShowCamp() {
    // The result is not tested, so the scene is opened after a refusal too, once the error box is
    // done.
    co_await RefreshCamp();
    co_await Gallery::Screens().AsyncView(std::string(TrainingCampScene::kScene), true);
    co_await Engine::Delay(500);
}

// The third day, which opens the day after tomorrow.
Engine::Task<> ShowLockedDay() {
    auto* camp =
        dynamic_cast<TrainingCampScene*>(Gallery::Screens().Find(TrainingCampScene::kScene));
    // Index 2 is the third day, so the list needs at least three entries; a camp with two days is
    // left untouched.
    if (camp && camp->Days().size() > 2) camp->OnToggleDayClick(*camp->Days()[2]);
    co_await Engine::Delay(300);
}

}  // namespace

void RegisterTraining(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                      Gallery* gallery) {
    layouts.RegisterController<TrainingCampScene>("TrainingCampScene");
    layouts.RegisterController<ButtonToggleDay>("ButtonToggleDay");
    layouts.RegisterController<TrainingCamPage>("TrainingCamPage");
    layouts.RegisterController<RewardChestItem>("RewardChestItem");
    layouts.RegisterScene(scenes, std::string(TrainingCampScene::kScene),
                          "modes/training/training_camp");

    // A null gallery is valid: the controllers and the scene are registered by now, and just the
    // gallery entries are skipped.
    if (!gallery) return;
    const std::string camp(TrainingCampScene::kScene);
    gallery->Add(camp, [] { return ShowCamp(); });
    gallery->AddState(camp, "lockedDay", [] { return ShowLockedDay(); });
}

}  // namespace Velkar
