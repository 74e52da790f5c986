/*
 * Shows the outcome of a challenge battle and hands the player's choice back. Opening it creates a
 * fresh ReturnedData, fills the view from ChallengeResultData and sets the answer to WAITING; the
 * buttons then write the real answer and close the popup. Leaving without a next step also
 * restores the combat music and stops the result sound. The statistics button is the exception, as
 * it opens the combat report and gives no answer.
 */
#include "modes/challenge/challenge_result_popup.h"

#include "battle/report/combat_report_rules.h"
#include "engine/text/format.h"
#include "engine/ui/controls/scroll_view.h"
#include "modes/challenge/challenge_scene.h"
#include "modes/common/mode_screen.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/battle_services.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

void ChallengeResultPopup::OnAwake() {
    btnTryAgain->onClick = [this] { Answer(ReturnedData::CHANGE); };
    btnNextStage->onClick = [this] { Answer(ReturnedData::YES); };
    btnClose->onClick = [this] { Leave(); };
    btnContinue->onClick = [this] { Leave(); };
    btnStatistic->onClick = [this] {
        // ReportData is null when the popup has no result, and the button then does nothing.
        if (auto report = ReportData())
            SceneManager::Instance().Popup(std::string(kCombatReportScene), report);
    };
}

void ChallengeResultPopup::OnActive(std::shared_ptr<Data> data) {
    // Each opening gets its own object, so an answer given in an earlier one cannot be mistaken
    // for the new one.
    returnedData = std::make_shared<ReturnedData>();
    ReturnController::OnActive(data);
    result = std::dynamic_pointer_cast<ChallengeResultData>(data);
    IsAsyncComplete = true;
    // Any other open-data leaves the popup empty.
    if (!result) return;
    const ChallengeDetaiData& stage = result->Challenge;
    victoryGroup->SetActive(result->IsWin);
    defeatGroup->SetActive(!result->IsWin);
    lbTitle->SetText(Title());
    // The same three flags drive both the stars and the marks beside the conditions, so the two
    // cannot disagree.
    star1->Set(stage.Star1);
    star2->Set(stage.Star2);
    star3->Set(stage.Star3);
    conditionStar1->Set(stage.Star1);
    conditionStar2->Set(stage.Star2);
    conditionStar3->Set(stage.Star3);
    lbCondition1->SetText(ScreenTexts::Tr(stage.RequestText(1)));
    lbCondition2->SetText(ScreenTexts::Tr(stage.RequestText(2)));
    lbCondition3->SetText(ScreenTexts::Tr(stage.RequestText(3)));
    // This asks whether the stage is passed, not whether this battle was won. The last stage never
    // offers the button, because no stage follows it.
    btnNextStage->GetNode()->SetActive(stage.IsPass() &&
                                       ChallengeUtil::StageGet(stage.Stage + 1) != nullptr);
    if (SoundManager* sound = SoundManager::TryInstance()) {
        sound->StopBgm();
        sound->SetFxMixerState(FxPlayer::MixerGroupId::MyTeam, FxPlayer::MixerGroupState::Off);
        sound->SetFxMixerState(FxPlayer::MixerGroupId::EnemyTeam, FxPlayer::MixerGroupState::Off);
    }
    SoundManager::PlayUi(result->IsWin ? UiClipId::victory : UiClipId::defeat, this);
    returnedData->Result = ReturnedData::WAITING;
}

void ChallengeResultPopup::OnKeyBack() {
    Leave();
}

// The answer is written before the close, so it is already in place for whoever continues once the
// popup is gone.
void ChallengeResultPopup::Answer(int answer) {
    returnedData->Result = answer;
    SceneManager::Instance().Close();
}

// The close and continue buttons and the back key all end here. The clip is picked by the same
// test as in OnActive, so the one that was started is the one stopped; without a result none was
// started.
void ChallengeResultPopup::Leave() {
    Answer(ReturnedData::NO);
    BattleSounds::Music(BgmId::Combat);
    BattleSounds::TeamGroupsOff();
    if (result) BattleSounds::StopUi(result->IsWin ? UiClipId::victory : UiClipId::defeat, this);
}

std::string ChallengeResultPopup::Title() const {
    return result ? Engine::FormatText(ScreenTexts::Tr("STRING_CHALLENGE_STAGE_TITLE"),
                                       result->Challenge.Stage)
                  : std::string();
}

std::shared_ptr<PopupCombatReportData> ChallengeResultPopup::ReportData() const {
    if (!result) return nullptr;
    return std::make_shared<PopupCombatReportData>(GetDetailCombatReportData(
        result->ListAllCharacter, Title(), result->IsWin, result->TotalPlayerCp,
        result->TotalEnemyCp, BattleState::Challenge));
}

bool ChallengeResultPopup::NextShown() const {
    return btnNextStage->GetNode()->ActiveSelf();
}

bool ChallengeResultPopup::VictoryShown() const {
    return victoryGroup->ActiveSelf();
}

// The index counts from 1, and any value other than 1 or 2 gives the third condition;
// ConditionMetShown follows the same rule.
const std::string& ChallengeResultPopup::Condition(int index) const {
    return index == 1   ? lbCondition1->Text()
           : index == 2 ? lbCondition2->Text()
                        : lbCondition3->Text();
}

bool ChallengeResultPopup::ConditionMetShown(int index) const {
    return (index == 1 ? conditionStar1 : index == 2 ? conditionStar2 : conditionStar3)->Checked();
}

// Counts the checked stars as the view shows them, so the value runs from 0 to 3.
int ChallengeResultPopup::StarsShown() const {
    return int(star1->Checked()) + int(star2->Checked()) + int(star3->Checked());
}

}  // namespace Velkar
