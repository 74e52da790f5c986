/*
 * Shows one stage's enemies and rewards from pooled cards and cells, and reports the player's
 * choice through a shared answer object. The pools are filled on the first showing and reused
 * later: enemy cards are reassigned by index, while reward cells are claimed when inactive and
 * given back when the popup hides. The battle button only records its answer, whereas the close
 * button also closes the popup.
 */
#include "campaign/tower/popup_stage_info.h"

#include <algorithm>

#include "core/text/number_format.h"
#include "engine/scene/node.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "services/battle_model/hud_rules.h"
#include "services/power/combat_power.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

void PopupStageInfo::OnAwake() {
    enemyTemplate->SetActive(false);
    rewardTemplate->SetActive(false);
    btnClose->onClick = [this] { OnTapBtnClose(); };
    btnBattle->onClick = [this] { OnTapBtnBattle(); };
}

// The cards and cells are made at the first showing.
void PopupStageInfo::Prepare() {
    // A filled card list marks both pools as made, so later showings add no duplicates.
    if (!listCharacterItems.empty()) return;
    for (int i = 0; i < kEnemyCards; ++i) {
        auto node = Engine::Instantiate(enemyTemplate.Ptr(), enemyContainer.Ptr());
        auto card = node->GetInChildren<CharacterCardViewItem>(true);
        card->OnClickedSelf = [](CharacterCardViewItem& self) {
            if (auto* tips = ToolTipController::TryInstance())
                tips->ShowToolTipMessage(ScreenTexts::Tr("TOOLTIP_ICON_" + self.GetCharacterId()));
        };
        node->SetActive(false);
        listCharacterItems.push_back(node);
    }
    for (int i = 0; i < kRewardCells; ++i) {
        auto cell = Engine::Instantiate(rewardTemplate.Ptr(), rewardContainer.Ptr());
        cell->SetActive(false);
        listInventoryItems.push_back(cell);
    }
}

void PopupStageInfo::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    Prepare();
    // Set before the data check, so a showing without stage data is marked complete too.
    IsAsyncComplete = true;
    const auto info = std::dynamic_pointer_cast<PopupStageInfoData>(data);
    if (!info) return;
    ShowEnemyFormation(info->ListEnemyInfo);
    ShowRewards(info->DictRewards);
    txtTitle->SetText(info->Title);
    btnBattle->GetNode()->SetActive(info->IsAvailable);
    // The same answer object serves every showing, so the YES or NO of the last one has to be
    // cleared.
    returnedData->Result = ReturnedData::WAITING;
}

void PopupStageInfo::ShowEnemyFormation(const CharacterInfoList& listEnemyInfo) {
    std::vector<const CharacterInfo*> team;
    // Empty slots stay in the team as null, so the power calculation receives the formation with
    // its positions unchanged.
    for (const auto& hero : listEnemyInfo) team.push_back(hero ? hero.TryGet() : nullptr);
    txtCombatPower->SetText(NumberFormatUtil::FormatMoney(
        static_cast<double>(CalculatorCombatPower::CalculatorCombatPowerTeam(team, nullptr))));
    // The cards close the gaps: for hero, empty, hero the power gets three entries, but cards 0
    // and 1 are filled and cards 2 to 4 are switched off. Heroes beyond the fifth would count in
    // the power without having a card.
    std::vector<const CharacterInfo*> shown;
    for (const CharacterInfo* hero : team) {
        if (hero) shown.push_back(hero);
    }
    for (std::size_t i = 0; i < listCharacterItems.size(); ++i) {
        const auto& node = listCharacterItems[i];
        node->SetActive(i < shown.size());
        if (i >= shown.size()) continue;
        node->GetInChildren<CharacterCardViewItem>(true)->SetView(
            shown[i]->CharacterId, shown[i]->Star, shown[i]->Level, true);
    }
}

void PopupStageInfo::ShowRewards(const Engine::OrderedMap<std::string, int>& dictRewards) {
    for (const auto& [id, amount] : dictRewards) {
        // An inactive cell is a free one. Claiming it means activating it, so the next reward in
        // the loop finds another; a sixth reward finds none free and adds a cell that stays in the
        // pool.
        auto free = std::find_if(listInventoryItems.begin(), listInventoryItems.end(),
                                 [](const auto& cell) { return !cell->ActiveSelf(); });
        std::shared_ptr<Engine::Node> cell;
        if (free == listInventoryItems.end()) {
            cell = Engine::Instantiate(rewardTemplate.Ptr(), rewardContainer.Ptr());
            listInventoryItems.push_back(cell);
        } else {
            cell = *free;
        }
        cell->SetActive(true);
        cell->GetInChildren<AllItemView>(true)->Init(id, static_cast<float>(amount));
    }
}

void PopupStageInfo::OnHidden() {
    ReturnController::OnHidden();
    // Gives the cells back; otherwise the next showing would add its rewards behind these.
    for (const auto& cell : listInventoryItems) cell->SetActive(false);
}

void PopupStageInfo::OnTapBtnClose() {
    // The answer is set before closing, so it already reads NO when the popup goes away.
    returnedData->Result = ReturnedData::NO;
    SceneManager::Instance().Close();
}

void PopupStageInfo::OnTapBtnBattle() {
    // The popup stays open here; the floor card that awaits the answer closes it and then starts
    // the challenge.
    returnedData->Result = ReturnedData::YES;
}

int PopupStageInfo::ShownEnemies() const {
    return static_cast<int>(std::count_if(listCharacterItems.begin(), listCharacterItems.end(),
                                          [](const auto& node) { return node->ActiveSelf(); }));
}

int PopupStageInfo::ShownRewards() const {
    return static_cast<int>(std::count_if(listInventoryItems.begin(), listInventoryItems.end(),
                                          [](const auto& node) { return node->ActiveSelf(); }));
}

}  // namespace Velkar
