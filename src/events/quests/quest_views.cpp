/*
 * Draws the rows of the quest screen and turns taps on them into callbacks. Two row kinds live
 * here: one is filled through SetData with an id, a group and plain numbers, the other through
 * Init with a whole quest record that it keeps. Both cap the bar at its target and pick the
 * visible button by comparing progress with that target. Neither grants anything itself: a claim
 * tap goes to the callback handed over when the row was filled, so a row must be filled before its
 * taps do anything useful.
 */
#include "events/quests/quest_views.h"

#include <algorithm>
#include <cctype>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/canvas.h"
#include "events/quests/all_quest_util.h"
#include "events/quests/quest_helper.h"
#include "records/core/config_all.h"
#include "records/events/quest_define.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "shop/vip/popup_vip_info.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

// Divisor that turns the stage numbers of a CompleteArea quest into area numbers; the division
// drops the remainder, so 3010 gives area 3.
constexpr int kStagesPerArea = 1000;

}  // namespace

// ---- QuestViewItem ----------------------------------------------------------------------------

void QuestViewItem::OnAwake() {
    claimButton->onClick = Call(&QuestViewItem::OnClaimButtonClicked);
    inCompleteButton->onClick = [] { SoundManager::PlayUi(UiClipId::UI_incomplete_btn); };
}

// Builds the text key from the upper-cased type, so "SendFriendPoint" looks up
// QUEST_SENDFRIENDPOINT. A requirement of 1 normally takes the "_1" variant, which is used without
// formatting the number in.
std::string QuestViewItem::QuestText(const std::string& questType, int require) {
    const std::string key = "QUEST_" + Engine::ToUpperAscii(questType);
    std::string text;
    // These types use their plain key for every count, so a requirement of 1 must not reach the
    // "_1" branch below.
    if (questType == "SendFriendPoint" || questType == "DefeatMazeBoss3rdFloor" ||
        questType == "DefeatMazeBoss1stFloor") {
        text = Engine::FormatText(AllQuestUtil::Text(key), require);
    } else if (require == 1) {
        text = AllQuestUtil::Text(key + "_1");
    } else {
        text = Engine::FormatText(AllQuestUtil::Text(key), require);
    }
    // Replaces whatever was chosen above: this type reads the "_1" text for every count and,
    // unlike the singular branch, still formats the number into it.
    if (questType == "StartCampaignBattle")
        text = Engine::FormatText(AllQuestUtil::Text(key + "_1"), require);
    return AllQuestUtil::Plural(std::move(text), require);
}

// Stores the id that later routes taps to this callback, so it should not be empty. The row is
// always drawn as unclaimed here; a claimed quest needs a later SetProgress with claimed set, or
// RefreshButtonClaim.
void QuestViewItem::SetData(std::string questId, const std::string& type, int point,
                            std::string group, int currentProgress, int total,
                            ClaimCallback onClaim) {
    pointText->SetText(std::to_string(point));
    id = std::move(questId);
    groupType = std::move(group);
    onClickClaimButton = std::move(onClaim);
    SetText(type, total);
    SetProgress(currentProgress, total, false);
}

void QuestViewItem::SetText(const std::string& questType, int require) {
    descriptionText->SetText(QuestText(questType, require));
}

// Shows exactly one of the three states: claimed, claimable or incomplete. Only the bar is capped,
// so 7 of 5 draws as 5 of 5 while the uncapped value decides that the target is reached. A total
// of 0 counts as reached.
void QuestViewItem::SetProgress(int currentProgress, int total, bool claimed) {
    progressBar->SetProgress(static_cast<float>(std::min(currentProgress, total)),
                             static_cast<float>(total));
    const bool reached = currentProgress >= total;
    claimButton->GetNode()->SetActive(!claimed && reached);
    inCompleteButton->GetNode()->SetActive(!claimed && !reached);
    completeButton->SetActive(claimed);
    // Claimable rows jump to the top of the list. Since each call puts its row first, the last
    // claimable row refreshed ends up highest.
    if (reached && !claimed) GetNode()->SetAsFirstSibling();
}

// Sets the buttons from a status word instead of from numbers. The claim button is switched on
// first and the branches that don't want it switch it off again, so a status matching none of the
// three leaves it visible with its previous text.
void QuestViewItem::RefreshButtonClaim(std::string_view claimStatus) {
    claimButton->GetNode()->SetActive(true);
    if (claimStatus == kYet) {
        // These two kinds are completed by going somewhere, so the claim button stays visible and
        // serves as the Go button until the status changes.
        const bool goRow = campaignQuestType == CampaignQuestType::LinkAccount ||
                           campaignQuestType == CampaignQuestType::VisitFanpage;
        if (goRow) {
            claimButton->SetTextKey("STRING_GO");
        } else {
            inCompleteButton->GetNode()->SetActive(true);
            claimButton->GetNode()->SetActive(false);
        }
    } else if (claimStatus == kClaimed) {
        completeButton->SetActive(true);
        inCompleteButton->GetNode()->SetActive(false);
        claimButton->GetNode()->SetActive(false);
        claimButton->SetTextKey("STRING_CLAIMED");
        GetNode()->SetAsLastSibling();
    } else if (claimStatus == kClaimable) {
        inCompleteButton->GetNode()->SetActive(false);
        completeButton->SetActive(false);
        claimButton->SetTextKey("STRING_CLAIM");
    }
}

glm::vec3 QuestViewItem::GetScoreTextPosition() const {
    return pointText->GetNode()->WorldPosition();
}

// The id decides the route: a row filled by SetData reports its id and group, while a row without
// an id reports its campaign quest type.
void QuestViewItem::OnClaimButtonClicked() {
    if (!id.empty()) {
        if (onClickClaimButton) onClickClaimButton(id, groupType);
        SoundManager::PlayUi(UiClipId::UI_collect_questPoint);
        SoundManager::PlayUi(UiClipId::UI_update_progressBar);
        // Read after the callback has run, so if the callback disables the button, the incomplete
        // sound plays instead of the collect one.
        SoundManager::PlayUi(claimButton->IsInteractable() ? UiClipId::UI_collect_btn
                                                           : UiClipId::UI_incomplete_btn);
        return;
    }
    if (onClickClaimButtonCampaign) onClickClaimButtonCampaign(campaignQuestType);
}

// ---- BaseItemQuestView ------------------------------------------------------------------------

void BaseItemQuestView::OnAwake() {
    btnClaim->onClick = Call(&BaseItemQuestView::OnClaimButtonClicked);
    btnGo->onClick = Call(&BaseItemQuestView::OnButtonGoClick);
    btnIncompleted->onClick = Call(&BaseItemQuestView::OnButtonIncompletedClicked);
}

// Converts a quest's raw numbers into the current and total shown on the bar. Types without a rule
// of their own pass through unchanged.
std::pair<int, int> BaseItemQuestView::ProgressOf(const UnitQuest& quest) {
    if (quest.type == "CompleteArea") {
        const int target = quest.requiredNumber / kStagesPerArea;
        const int reached = quest.progress / kStagesPerArea;
        int current = target;
        // An area counts only once its required stage is reached. With 3010 required, progress
        // 3005 shows 2 of 3 and 3010 shows 3 of 3; progress 2010 is still inside area 2, so it
        // shows 1 of 3. Progress beyond the target area, such as 4001, keeps the full 3 of 3.
        if (target == reached)
            current = quest.progress < quest.requiredNumber ? target - 1 : target;
        else if (target > reached)
            current = reached - 1;
        return {current, target};
    }
    // Stages count as the quest text counts them: the first stage of the map is stage 1, and
    // nothing cleared yet is 0.
    if (quest.type == "CompleteStage")
        return {std::max(0, Utilities::GetIndexMap(quest.progress) + 1),
                std::max(0, Utilities::GetIndexMap(quest.requiredNumber) + 1)};
    return {quest.progress, quest.requiredNumber};
}

// Resets the row completely so that it can be reused for another quest. The quest must not be
// null, since it is read straight after being stored.
void BaseItemQuestView::Init(Engine::Ref<UnitQuest> quest, RowCallback onClaim, RowCallback onGo) {
    btnGo->GetNode()->SetActive(false);
    btnClaim->GetNode()->SetActive(false);
    btnComplete->SetActive(false);
    btnIncompleted->GetNode()->SetActive(true);
    // Lets the row accept a claim tap again; a row that was already tapped ignores further taps
    // until this runs.
    isCollect = false;
    data = std::move(quest);
    onClickClaimButton = std::move(onClaim);
    onGoClick = std::move(onGo);
    descriptionText->SetText(QuestHelper::LocalizeQuest(*data));

    // With no config loaded, or no row for this quest id, the reward list is not touched.
    if (const ConfigAll* config = GameData::TryConfig()) {
        if (const auto* row = config->CampaignQuestConfigRef.Find(data->id); row && *row) {
            const std::vector<Item> rewards = Utilities::ParseStringToListItem((*row)->reward);
            ContainerUtilities::UpdateContainer<AllItemView, Item>(
                listRewardItems, rewardItem.Ptr(), *rewardItem->GetNode()->Parent(), rewards,
                [](AllItemView& cell, const Item& item, int) {
                    cell.Init(item.itemId, item.number);
                });
        }
    }
    // Each filled row goes to the end, so the order of the Init calls becomes the order on screen.
    GetNode()->SetAsLastSibling();
    pointText->SetText(std::to_string(data->progress));
    const auto [current, total] = ProgressOf(*data);
    SetProgress(current, total);
    const bool goType = data->type == QuestDefine::QuestType::VISIT_FANPAGE ||
                        data->type == QuestDefine::QuestType::LINK_ACOUNT;
    // Has to follow SetProgress, which switches the incomplete button back on for an unfinished
    // quest; the Go button then takes its place.
    btnGo->GetNode()->SetActive(goType && !data->IsHaveRedot());
    if (btnGo->GetNode()->ActiveSelf()) btnIncompleted->GetNode()->SetActive(false);
}

// Shows either the claim or the incomplete button, never both, and leaves the Go and complete
// buttons to Init.
void BaseItemQuestView::SetProgress(int current, int total) {
    progressBar->SetProgress(static_cast<float>(std::min(current, total)),
                             static_cast<float>(total));
    btnClaim->GetNode()->SetActive(current >= total);
    btnIncompleted->GetNode()->SetActive(current < total);
}

void BaseItemQuestView::OnClaimButtonClicked() {
    if (isCollect) return;
    // Set before the callback so that a second tap, even one arriving while the claim is still
    // running, cannot send the claim twice.
    isCollect = true;
    if (onClickClaimButton) onClickClaimButton(*this);
}

void BaseItemQuestView::OnButtonGoClick() {
    // The tap sounds first; the quest's destination opens once the sound has had its moment.
    SoundManager::PlayUi(UiClipId::UI_collect_btn);
    // The row is passed as a parameter rather than captured: a coroutine keeps its parameters in
    // its own frame, while captures would die with the temporary lambda at the first wait.
    StartRoutine([](BaseItemQuestView* self) -> Engine::Task<> {
        co_await Engine::DelayRealtime(SoundManager::delay_time * 1000.0);
        // Looked up after the wait, so a row refilled in the meantime uses its new callback.
        if (self->onGoClick) self->onGoClick(*self);
    }(this));
}

void BaseItemQuestView::OnButtonIncompletedClicked() {
    SoundManager::PlayUi(UiClipId::UI_incomplete_btn);
    // A VIP quest not reached yet shows what its level brings.
    if (data && data->type == QuestDefine::QuestType::REACH_VIP_LEVEL) {
        auto open = std::make_shared<PopupVipInfo::PopupVipInfoData>();
        // For this quest type the required number is itself the VIP level to open.
        open->vipLevel = data->requiredNumber;
        (void)SceneManager::Instance().Popup(std::string(PopupVipInfo::kScene), open);
    }
}

}  // namespace Velkar
