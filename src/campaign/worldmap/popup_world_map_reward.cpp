/*
 * Shows rewards in pooled cells whose tag tells whether they are in use. Active frees every cell,
 * then takes one per reward; ClosePopup frees them again and hides the panel.
 */
#include "campaign/worldmap/popup_world_map_reward.h"

#include "engine/scene/node.h"
#include "engine/ui/core/ui_system.h"
#include "screens/common/screen_texts.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

void PopupWorldMapReward::OnAwake() {
    Prepare();
}

// The panel starts hidden, so it may be shown before it ever woke: the first showing makes the
// ready cells.
void PopupWorldMapReward::Prepare() {
    if (prepared) return;
    // Set before the work starts. Showing the panel can wake it and so run this through OnAwake,
    // and Active then calls it again; the flag keeps the cells from being made twice.
    prepared = true;
    btnBackground->onClick = [this] { ClosePopup(); };
    for (int i = 0; i < kReadyCells; ++i) {
        auto cell = Engine::Instantiate(rewardCellTemplate.Ptr(), parentListReward.Ptr());
        cell->SetTag(std::string(kFree));
        cell->SetActive(false);
        listRewardItems.push_back(cell);
    }
}

void PopupWorldMapReward::Active(const PopupRewardData& data) {
    GetNode()->SetActive(true);
    Prepare();
    txtRewardTitle->SetText(data.Title.empty() ? ScreenTexts::Tr("STRING_TITLE_REWARDS")
                                               : data.Title);
    dictRewardItemData = data.DictRewardItems;
    moveTomaze = data.moveToMaze;
    // Without this, cells from the last showing would still count as taken and stay visible.
    RemoveAllReward();
    for (const auto& [itemId, amount] : dictRewardItemData) {
        auto cell = InitRewardItems();
        cell->GetInChildren<AllItemView>(true)->Init(itemId, amount);
    }
    // Comes after the last cell is filled, so the layout covers them all.
    if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*GetNode());
}

std::shared_ptr<Engine::Node> PopupWorldMapReward::InitRewardItems() {
    for (const auto& cell : listRewardItems) {
        if (cell->Tag() != kFree) continue;
        cell->SetTag("");
        cell->SetActive(true);
        return cell;
    }
    // Seven rewards use the five ready cells and add two, which stay in the pool.
    auto cell = Engine::Instantiate(rewardCellTemplate.Ptr(), parentListReward.Ptr());
    cell->SetTag("");
    cell->SetActive(true);
    listRewardItems.push_back(cell);
    return cell;
}

void PopupWorldMapReward::RemoveAllReward() {
    for (const auto& cell : listRewardItems) {
        cell->SetTag(std::string(kFree));
        cell->SetActive(false);
    }
}

void PopupWorldMapReward::ClosePopup() {
    RemoveAllReward();
    GetNode()->SetActive(false);
}

}  // namespace Velkar
