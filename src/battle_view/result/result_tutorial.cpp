// What a campaign or tower result starts of the tutorials: the end of the intro's first fight,
// the feature tutorial of the stage that a win unlocks, and the upgrade reminder after a loss;
// and whether the store's rating prompt follows them.
#include "battle_view/result/popup_result_battle_boss.h"

#include "battle/modes/result_records.h"
#include "core/state/game_data.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "services/tutorial/tutorial_manager.h"

namespace Velkar {

bool PopupResultBattleBoss::CheckResultTutorials(const PopupResultData& result) {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return RatingDue(result);
    tutorial->remindTutorial = false;
    if (isWin) {
        // The first fight ends its part even when no skill became ready in it.
        if (tutorial->tutorialPart == TutorialManager::ContinuesCombat) {
            tutorial->ForceCompletePart(TutorialManager::ContinuesCombat);
            return false;
        }
        std::string feature;
        if (tutorial->GetActiveFeatureByUnlockedStage(result.NextStage, feature)) {
            isShowFeatureUnlock = true;
            tutorial->ActivateFeatureTutorial(feature);
            btnNextStage->GetNode()->SetActive(false);
            tutorial->ShowStageTutorial(feature, 0, btnClose->GetNode());
            tutorial->SaveCompletedFeaturePart(feature, 1);
            return false;
        }
    } else {
        tutorial->SetRemindTutorial();
    }
    if (tutorial->IsFeatureTutorialActive("gacha") && tutorial->ShowStageTutorial("gacha", 11))
        return false;
    return RatingDue(result);
}

bool PopupResultBattleBoss::RatingDue(const PopupResultData& result) const {
    // The win that reaches the configured stage brings up the store's rating prompt.
    const ConfigAll* config = GameData::TryConfig();
    return isWin && config && config->FeatureConstant &&
           result.NextStage == config->FeatureConstant->ratingInAppStageTrigger;
}

}  // namespace Velkar
