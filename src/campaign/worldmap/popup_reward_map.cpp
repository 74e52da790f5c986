/*
 * Fills the area preview from the player's current stage. On activation one pass lists the boss
 * rewards and a second lists the coming unlocks and sizes the window to fit them. Both passes draw
 * on a growing pool of cells: hide them all, reuse from the front, and clone another only when the
 * pool runs out.
 */
#include "campaign/worldmap/popup_reward_map.h"

#include <algorithm>

#include "campaign/menu/item_popup_unlock.h"
#include "campaign/worldmap/world_map_rules.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/scene/get_or_add.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/layout/layout_group.h"
#include "records/campaign/campaign_save.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "services/battle_model/hud_rules.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {
namespace {

// Stage ids carry the area in the thousands, so 3010 / 1000 gives area 3.
constexpr int kStageIdsPerArea = 1000;
// The window's height: without unlocks, with one, and with two.
constexpr float kHeightNoUnlock = 453;
constexpr float kHeightOneUnlock = 856;
constexpr float kHeightTwoUnlocks = 1000;

// Without a save or a lobby record the position is 0, which the callers use like any other stage.
int Position() {
    const User* save = GameData::TrySave();
    return save && save->lb ? save->lb->currentAreaStage : 0;
}

int CountShown(const std::vector<std::shared_ptr<Engine::Node>>& cells) {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(),
                                          [](const auto& cell) { return cell->ActiveSelf(); }));
}

}  // namespace

// The templates serve only as sources for clones, so they are hidden before any list is filled.
void PopupRewardMap::OnAwake() {
    itemTemplate->SetActive(false);
    itemUnlock->SetActive(false);
}

void PopupRewardMap::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    GetListRewards(Position());
    InitItemUnlock();
    IsAsyncComplete = true;
}

void PopupRewardMap::OnHidden() {
    Controller::OnHidden();
    StopRoutines();
}

void PopupRewardMap::GetListRewards(int stage) {
    for (const auto& cell : rewardCells) cell->SetActive(false);
    std::size_t index = 0;
    for (const Item& item : WorldMapRules::AreaBossRewards(GameData::Config(), stage)) {
        // The index never passes the pool's size, so the access below stays in range. With 3 cells
        // and 5 rewards, three are reused and two cloned; a later list of 2 leaves the other three
        // hidden.
        if (index == rewardCells.size())
            rewardCells.push_back(Engine::Instantiate(itemTemplate.Ptr(), itemPool.Ptr()));
        const auto& cell = rewardCells[index++];
        cell->SetActive(true);
        auto view = cell->GetInChildren<AllItemView>(true);
        // This is a preview, so the cells must not offer a claim.
        view->SetCanClaimReward(false);
        view->Init(item.itemId, item.number);
    }
}

void PopupRewardMap::InitItemUnlock() {
    const int stage = Position();
    txtContent1->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_COMPLETE_CONTENT1_MAP_X"),
                                            stage / kStageIdsPerArea));
    const auto rows = WorldMapRules::NextUnlocks(GameData::Config(), stage);
    if (!rows.empty()) {
        // The text names the stage before the first row's requirement, which is the one to
        // complete for the unlock. The front row is read only when there is one.
        txtContent2->SetText(Engine::FormatText(
            ScreenTexts::Tr("STRING_COMPLETE_CONTENT2_MAP_X"),
            Utilities::AreaStageToString(Utilities::GetPreviousStage(rows.front()->require))));
    }
    for (const auto& cell : unlockCells) cell->SetActive(false);
    std::size_t index = 0;
    for (const UnlockConfig* row : rows) {
        if (index == unlockCells.size())
            unlockCells.push_back(Engine::Instantiate(itemUnlock.Ptr(), itemUnlockPool.Ptr()));
        const auto& cell = unlockCells[index++];
        cell->SetActive(true);
        cell->Get<ItemPopupUnlock>()->InitItem(*row);
    }
    uiExtends->SetActive(!rows.empty());
    // Two is the largest size, so three or more unlocks share the height of two.
    const float height = rows.empty()       ? kHeightNoUnlock
                         : rows.size() == 1 ? kHeightOneUnlock
                                            : kHeightTwoUnlocks;
    const auto size = Engine::GetOrAddComponent<Engine::LayoutItem>(*rectUi);
    // Minimum and preferred height are set together and the widths kept, so the layout has no
    // smaller height to fall back on.
    size->SetMinSize({size->minSize.x, height});
    size->SetPreferredSize({size->preferredSize.x, height});
}

int PopupRewardMap::ShownRewards() const {
    return CountShown(rewardCells);
}

// Counts active cells, because the pool also holds hidden ones from longer lists.
int PopupRewardMap::ShownUnlocks() const {
    return CountShown(unlockCells);
}

}  // namespace Velkar
