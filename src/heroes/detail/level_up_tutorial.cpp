// The intro's level-up step on the hero screen, played once the third stage is cleared, and the
// intro's completion that the first level bought sends.
#include "heroes/detail/level_up_scene.h"

#include "core/state/game_data.h"
#include "net/endpoints/account/account_requests.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/user.h"
#include "records/net/account_records.h"
#include "services/tutorial/tutorial_manager.h"

namespace Velkar {
namespace {

// The intro leads the player here while this is the last stage cleared.
constexpr int kTutorialStage = 1003;
// The part the intro goes on with once the player leaves this screen.
constexpr int kNextPart = TutorialManager::BattleAgainWithPapaPart;

bool AtTutorialStage() {
    const User* save = GameData::TrySave();
    return save && save->lb && save->lb->currentAreaStage == kTutorialStage;
}

}  // namespace

void LevelUpScene::ResumeIntroStep(int step) {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (tutorial && AtTutorialStage()) tutorial->ResumeTutorial(step);
}

void LevelUpScene::ForceCompleteNotShowAgain() {
    if (!AtTutorialStage() || sendForce || !ServerManager::HasInstance()) return;
    sendForce = true;
    // Once a level is bought the intro counts this screen as seen, whatever follows.
    (void)AccountRequests::SetCompletedTutorial(
        SetCompletedTutorialRequest{.part = kNextPart, .feature = "intro"});
}

}  // namespace Velkar
