// The intro's first-skill step on the battle screen: the first hero whose skill is ready pauses
// the fight, and its skill button is raised until the player uses it.
#include "battle_view/hud/scene_boss_battle.h"

#include "battle/core/core_manager.h"
#include "battle_view/hud/player_view_info.h"
#include "social/tutorial/tutorial_manager.h"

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

}  // namespace Velkar
