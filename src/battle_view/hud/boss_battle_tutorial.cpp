// The battle screen's tutorial steps: the intro's first skill (the first hero whose skill is ready
// pauses the fight, and its skill button is raised until the player uses it) and the hint at the
// double-speed button once that speed is unlocked.
#include "battle_view/hud/scene_boss_battle.h"

#include "battle/core/core_manager.h"
#include "battle_view/hud/player_view_info.h"
#include "core/device/game_services.h"
#include "core/progress/progress_utils.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/button.h"
#include "services/tutorial/tutorial_manager.h"

namespace Velkar {

void SceneBossBattle::ArmTutorialSkill() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || tutorial->tutorialPart != TutorialManager::ContinuesCombat) return;
    isWaitingTutorialSkill = true;
    if (tutorialStepEnds.IsConnected()) return;
    tutorialStepEnds = tutorial->OnCompletePartId.Connect([](int step) {
        if (step != TutorialManager::ContinuesCombatSKill) return;
        if (CoreManager* core = CoreManager::TryInstance()) core->Resume(false);
    });
}

void SceneBossBattle::CheckTutorialSkill() {
    for (PlayerViewInfo* panel : listPlayerView) {
        if (!panel->GetNode()->ActiveSelf() || panel->State() != StateAnimButton::Ready) continue;
        isWaitingTutorialSkill = false;
        DelayTutorialSkill(*panel);
        return;
    }
}

void SceneBossBattle::DelayTutorialSkill(PlayerViewInfo& panel) {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    tutorial->SetHighlightObject(TutorialManager::ContinuesCombatSKill,
                                 *panel.SkillButton().GetNode());
    // Only a step that is really shown holds the fight: nothing else would let it go on.
    if (!tutorial->ResumeTutorial(TutorialManager::ContinuesCombatSKill)) return;
    if (CoreManager* core = CoreManager::TryInstance()) core->Pause(false);
}

bool SceneBossBattle::WantsTutorialX2() {
    const CoreManager* core = CoreManager::TryInstance();
    const TutorialManager* tutorial = TutorialManager::Instance();
    return core && !core->IsSimulationBattle() && tutorial &&
           Utilities::CheckUnlockFeature(BattleSpeedX2) &&
           tutorial->IsFeatureTutorialActive(BattleSpeedX2);
}

Engine::Task<> SceneBossBattle::IeDelayShowTutorialX2() {
    co_await Engine::Delay(kTutorialX2DelayMs);
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) co_return;
    const std::string feature(BattleSpeedX2);
    // A player who found the button alone needs no hint.
    if (GameServices::Profile().IsDoubleSpeed) {
        tutorial->SaveCompletedFeaturePart(feature, TutorialManager::kFinished);
        tutorial->RemoveFeatureTrigger(feature);
        co_return;
    }
    const bool shown =
        tutorial->ShowStageTutorial(feature, kTutorialX2Step, btnX2->GetNode(), [feature] {
            if (CoreManager* core = CoreManager::TryInstance()) core->Resume(false);
            if (TutorialManager* manager = TutorialManager::Instance()) {
                manager->SaveCompletedFeaturePart(feature, TutorialManager::kFinished);
                manager->RemoveFeatureTrigger(feature);
            }
        });
    // Only a step that is really coming holds the fight: nothing else would let it go on.
    if (shown)
        if (CoreManager* core = CoreManager::TryInstance()) core->Pause(false);
}

}  // namespace Velkar
