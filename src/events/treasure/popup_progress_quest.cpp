/*
 * Fills the popup for one treasure quest from the data handed to OnActive, and passes button
 * presses back to the opener through two callbacks. OnActive keeps the data and the quest, and
 * RefreshView then draws rewards, text, buttons and progress from them. The static text helpers
 * turn a quest type into a text key, with a condition's text added for some types.
 */
#include "events/treasure/popup_progress_quest.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/node.h"
#include "engine/text/letter_case.h"
#include "services/menu/menu_texts.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

// Shown for a quest type that has no text of its own.
constexpr std::string_view kPlaceholder = "Complete the quest: {0}";

}  // namespace

// Builds the key from the enumerator's own name, so renaming an enumerator changes which text is
// looked up: UseFastReward gives STRING_MYSTICAL_USEFASTREWARD. An empty key tells Description to
// use the placeholder.
std::string PopupProgressQuest::DescriptionKey(QuestTypeV2 questType) {
    switch (questType) {
        case QuestTypeV2::UseFastReward:
        case QuestTypeV2::AscendHero:
        case QuestTypeV2::StartArenaBattle:
        case QuestTypeV2::SummonHeroEliteOrHigher:
        case QuestTypeV2::AcquireDailyQuestPoint:
        case QuestTypeV2::DefeatMazeBoss3rdFloor:
        case QuestTypeV2::CompleteFloorMaze:
        case QuestTypeV2::CompleteBountyBoard:
        case QuestTypeV2::CollectCurrencyWithCondition:
        case QuestTypeV2::CollectHeroWithCondition:
        case QuestTypeV2::WinBattleWithRequireHeroesRange:
        case QuestTypeV2::WinBattleWithRequireHeroesRace:
        case QuestTypeV2::CompleteFloorMaze1stFloor:
        case QuestTypeV2::CompleteFloorMaze2ndFloor:
            return "STRING_MYSTICAL_" +
                   Engine::ToUpperAscii(std::string(Engine::EnumName(questType)));
        default:
            return {};
    }
}

std::string_view PopupProgressQuest::ConditionKey(QuestTypeV2 questType) {
    switch (questType) {
        case QuestTypeV2::CollectHeroWithCondition:
        case QuestTypeV2::WinBattleWithRequireHeroesRace:
            return "race";
        case QuestTypeV2::WinBattleWithRequireHeroesRange:
            return "range";
        default:
            return {};
    }
}

std::string PopupProgressQuest::Description(const MysticalTreasureTabQuestResponseDto& quest) {
    const std::string key = DescriptionKey(quest.questType);
    if (key.empty()) return Engine::FormatText(std::string(kPlaceholder), quest.requiredNumber);
    const std::string_view condition = ConditionKey(quest.questType);
    if (condition.empty()) return MenuTexts::TrFormat(key, quest.requiredNumber);
    // The value becomes part of a second text key, so a race of "elf" would look up
    // STRING_MYSTICAL_ELF. A quest without the entry gives an empty value, which leaves the bare
    // prefix as the key.
    const std::string value = quest.require.Get(std::string(condition), std::string());
    return MenuTexts::TrFormat(key, quest.requiredNumber,
                               MenuTexts::Tr("STRING_MYSTICAL_" + Engine::ToUpperAscii(value)));
}

void PopupProgressQuest::OnAwake() {
    Controller::OnAwake();
    btnClaim->onClick = Call(&PopupProgressQuest::onClickBtnClaim);
    btnAdventure->onClick = Call(&PopupProgressQuest::onClickAdventure);
    btnClose->onClick = Call(&PopupProgressQuest::onClickClose);
    // RefreshView passes this bound cell to UpdateContainer as the pattern for the reward cells;
    // it is hidden so that it does not show as a reward itself.
    rewardItem->GetNode()->SetActive(false);
}

void PopupProgressQuest::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Data of another type casts to null. The quest is then null too, the view is not redrawn, and
    // both callbacks are skipped.
    popupProgressQuestData = std::dynamic_pointer_cast<PopupProgressQuestData>(data);
    IsAsyncComplete = true;
    questData = popupProgressQuestData ? popupProgressQuestData->MysticalTreasureTabQuest : nullptr;
    if (questData) RefreshView();
}

void PopupProgressQuest::onClickBtnClaim() {
    if (popupProgressQuestData && popupProgressQuestData->ActionClaim)
        popupProgressQuestData->ActionClaim();
}

void PopupProgressQuest::onClickAdventure() {
    if (popupProgressQuestData && popupProgressQuestData->ActionAdventure)
        popupProgressQuestData->ActionAdventure();
}

// Needs questData to be set, as OnActive checks before the call. Both buttons are hidden first, so
// a popup opened again for another quest does not keep the last one's; SetProgress, at the end,
// decides on the Claim button.
void PopupProgressQuest::RefreshView() {
    btnClaim->GetNode()->SetActive(false);
    btnAdventure->GetNode()->SetActive(false);
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        listRewardItems, rewardItem.Ptr(), *rewardItem->GetNode()->Parent(), questData->rewards,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
    setDescriptionText(questData->questType, questData->requiredNumber);
    if (!questData->isUnlock) btnAdventure->GetNode()->SetActive(true);
    txtTitle->SetText(MenuTexts::TrFormat("STRING_MYSTICAL_QUEST", questData->index));
    SetProgress(questData->progressNumber, questData->requiredNumber, questData->isClaimed);
}

void PopupProgressQuest::setDescriptionText(QuestTypeV2 questType, int requireNumber) {
    descriptionText->SetText(Description(*questData));
}

void PopupProgressQuest::SetProgress(int current, int total, bool isClaimed) {
    // The bar stops at the requirement, while the claim test uses the uncapped count. Progress 7
    // of 5 draws 5 of 5 and offers the claim unless it was taken; 3 of 5 draws as it is with no
    // Claim button.
    progressBar->SetProgress(static_cast<float>(std::min(current, total)),
                             static_cast<float>(total));
    btnClaim->GetNode()->SetActive(current >= total && !isClaimed);
}

}  // namespace Velkar
