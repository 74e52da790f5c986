// The intro's steps on the hero screen, played once the third stage is cleared: level up the
// new hero, put on the best free gear with one tap, and go back.
#include "core/state/game_data.h"
#include "heroes/detail/level_up_scene.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/user.h"
#include "records/net/account_records.h"
#include "social/tutorial/tutorial_manager.h"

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

void LevelUpScene::CheckTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !AtTutorialStage()) return;
    tutorial->ResumeTutorial(TutorialManager::TapLevelUpButton);
    tutorial->SetHighlightObject(TutorialManager::TapLevelUpButton, *btnLevelUp->GetNode());
    tutorial->SetHighlightObject(TutorialManager::TapEquipGear, *btnEquipGear->GetNode());
    tutorial->SetHighlightObject(TutorialManager::EquipBack, *btnBack->GetNode());
}

void LevelUpScene::ResumeIntroStep(int step) {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (tutorial && AtTutorialStage()) tutorial->ResumeTutorial(step);
}

void LevelUpScene::ForceCompleteNotShowAgain() {
    if (!AtTutorialStage() || sendForce || !ServerManager::HasInstance()) return;
    sendForce = true;
    // Once a level is bought the intro counts this screen as seen, whatever follows.
    (void)ServerManager::Instance().SetCompletedTutorial(
        SetCompletedTutorialRequest{.part = kNextPart, .feature = "intro"});
}

void LevelUpScene::ResetTutorialOnBack() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    // The part ends here rather than by its last step: the roster's tab comes next, and the
    // home tab's step of the next part is raised there.
    if (AtTutorialStage()) {
        tutorial->tutorialPart = kNextPart;
        tutorial->isQuickChecking = false;
        tutorial->currentStepIndex = -1;
    }
    tutorial->remindTutorial = false;
}

}  // namespace Velkar
