/*
 * Fills one quest row for the training camp or the guild's glorious missions and handles its Claim
 * and Go taps. Init stores the model and the callbacks, lets SetData write the sentence and the
 * counter, looks up the rewards in the config table that fits the page, and then picks the button
 * from progress and claimed state. A claim marks the model, runs Init again so that the row
 * redraws itself, and only then calls the owner's callback.
 */
#include "events/quests/campain_quest_view.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/canvas.h"
#include "events/quests/all_quest_util.h"
#include "events/quests/quest_helper.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/events/quest_save.h"
#include "records/guild/guild_config.h"
#include "records/modes/event_mode_config.h"
#include "screens/overlay/toast_message.h"
#include "services/menu/menu_texts.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

constexpr float kClaimedAlpha = 0.75f;

void SetAlpha(Engine::Node& node, float alpha) {
    auto group = node.Get<Engine::CanvasGroup>();
    if (!group) group = node.Add<Engine::CanvasGroup>();
    group->alpha = alpha;
}

// Empty when there is no save, no quest list or no match. The group is compared as well as the id,
// so a quest of another group with the same id is not picked up.
Engine::Ref<UnitQuest> GuildQuest(const std::string& id) {
    const User* save = GameData::TrySave();
    if (!save || !save->allQuest) return {};
    for (const auto& quest : save->allQuest->quests)
        if (quest && quest->id == id && quest->group == QuestGroup::GuildGloriousMission)
            return quest;
    return {};
}

}  // namespace

std::string CampainQuestView::Plural(std::string text, int requiredNumber) {
    return AllQuestUtil::Plural(std::move(text), requiredNumber);
}

void CampainQuestView::OnAwake() {
    btnClaim->onClick = Call(&CampainQuestView::OnClaimButtonClicked);
    btnGo->onClick = Call(&CampainQuestView::OnButtonGoClick);
    // The bound cell serves as the template for the cells of ShowRewards, so it is hidden itself.
    rewardItem->GetNode()->SetActive(false);
}

void CampainQuestView::Init(Engine::Ref<QuestUnitModel> quest, TypeQuestPage page, Callback onClaim,
                            Callback onGo) {
    typeQuestPage = page;
    // Further down the alpha is only ever lowered, for a claimed row, so a row that is filled
    // again has to start from full alpha here.
    SetAlpha(*bg, 1);
    isCollect = false;
    data = quest;
    onClickClaimButton = std::move(onClaim);
    onGoClick = std::move(onGo);
    SetData(quest->progressNumber, quest->requiredNumber);

    const ConfigAll* config = GameData::TryConfig();
    std::optional<std::vector<Item>> rewards;
    if (config && page == TypeQuestPage::GuildMission) {
        if (const auto* row = config->GuildGloriousMissionConfigRef.Find(quest->id); row && *row)
            rewards = std::vector<Item>((*row)->reward.begin(), (*row)->reward.end());
    } else if (config) {
        // The loop runs on after a match, so with duplicate ids the rewards of the last row win.
        for (const auto& row : config->TrainingCampQuestConfig)
            if (row && row->id == quest->id)
                rewards = Utilities::ParseStringToListItem(row->rewards);
    }
    // Without its row the row keeps the rewards it showed.
    if (rewards) {
        ShowRewards(*rewards);
    } else {
        ToastMessageController::Show("config data " + quest->id);
    }

    // Exactly one of the three shows: 3 of 5 gives Go, 5 of 5 gives Claim, and 5 of 5 already
    // claimed gives Complete on a background dimmed to 0.75.
    const bool done = quest->progressNumber >= quest->requiredNumber;
    btnGo->GetNode()->SetActive(!done);
    btnClaim->GetNode()->SetActive(done && !quest->isClaimed);
    btnComplete->SetActive(done && quest->isClaimed);
    if (done && quest->isClaimed) SetAlpha(*bg, kClaimedAlpha);
}

void CampainQuestView::SetData(int current, int total) {
    pointText->SetText(std::to_string(data->progressNumber));
    if (typeQuestPage == TypeQuestPage::GuildMission) {
        // The server's pushed quest gives the sentence and the progress.
        if (const auto pushed = GuildQuest(data->id)) {
            QuestHelper::SetLocalizeQuest(*descriptionText, *pushed, true);
            // The pushed value replaces the caller's in the counter. Without a pushed quest the
            // label keeps its text and the caller's value stands.
            current = pushed->progress;
        }
    } else {
        id = data->id;
        const ConfigAll* config = GameData::TryConfig();
        if (config) {
            for (const auto& row : config->TrainingCampQuestConfig) {
                if (!row || row->id != data->id) continue;
                descriptionText->SetText(Engine::FormatText(
                    MenuTexts::Tr("STRING_QUEST_" +
                                  Engine::ToUpperAscii(Engine::EnumName(row->name))),
                    total));
            }
        }
    }
    // Works on the label's own text after either branch, so both kinds of sentence get their
    // plural from one rule.
    descriptionText->SetText(Plural(descriptionText->Text(), data->requiredNumber));
    SetProgress(current, total);
}

void CampainQuestView::SetProgress(int current, int total) {
    // Progress beyond the target is cut off in the bar and the text, so 7 of 5 reads "5/5".
    progressBar->SetProgress(static_cast<float>(std::min(current, total)),
                             static_cast<float>(total));
    progressText->SetText(std::to_string(std::min(current, total)) + "/" + std::to_string(total));
    btnClaim->SetInteractable(current >= total);
}

void CampainQuestView::ShowRewards(const std::vector<Item>& rewards) {
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        listRewardItems, rewardItem.Ptr(), *rewardItem->GetNode()->Parent(), rewards,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
}

void CampainQuestView::OnClaimButtonClicked() {
    if (isCollect || !data) return;
    isCollect = true;
    data->isClaimed = true;
    // The row turns complete at once, before the server answers.
    const Callback claim = onClickClaimButton;
    const Callback go = onGoClick;
    Init(data, typeQuestPage, claim, go);
    // Init has just cleared the flag, so it is set again to keep a second tap from repeating the
    // claim.
    isCollect = true;
    // Calling the local copy keeps the running callback alive even if it calls Init on this row
    // and so replaces the stored one.
    if (claim) claim(*this);
}

void CampainQuestView::OnButtonGoClick() {
    if (onGoClick) onGoClick(*this);
}

}  // namespace Velkar
