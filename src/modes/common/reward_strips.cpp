/*
 * Fills two reward displays from data handed to them. The locked page's strip joins a day page's
 * quests to their configured rewards, sums these by item and draws them through a pool of item
 * views. The plus slot switches between its empty sign and an item, and sends taps on either to
 * one OnClick.
 */
#include "modes/common/reward_strips.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "modes/common/mode_screen.h"
#include "records/core/config_all.h"
#include "records/modes/event_mode_config.h"
#include "records/modes/modes_save.h"
#include "screens/common/screen_texts.h"
#include "screens/sound/sound_manager.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

std::vector<Item> MergedPageRewards(const DayTraining& page,
                                    const Table<TrainingCampQuestConfig>& quests) {
    std::vector<Item> merged;
    for (const auto& quest : page.quests) {
        if (!quest) continue;
        const TrainingCampQuestConfig* row = nullptr;
        // The search runs on after a match, so if two rows share an id the last one counts.
        for (const auto& candidate : quests)
            if (candidate && candidate->id == quest->id) row = candidate.Get();
        if (!row) continue;
        for (const Item& item : Utilities::ParseStringToListItem(row->rewards)) {
            // A linear search keeps the order of first appearance. Quests giving A 10 with B 5 and
            // then A 20 end as A 30, B 5.
            auto same = std::find_if(merged.begin(), merged.end(),
                                     [&item](const Item& m) { return m.itemId == item.itemId; });
            if (same == merged.end()) {
                merged.push_back(item);
            } else {
                same->number += item.number;
            }
        }
    }
    return merged;
}

std::vector<Item> LockPageReward::GetListItem(const DayTraining& page) {
    // Stands in when no configuration is loaded, which makes the strip empty.
    static const Table<TrainingCampQuestConfig> none;
    const ConfigAll* config = GameData::TryConfig();
    return MergedPageRewards(page, config ? config->TrainingCampQuestConfig : none);
}

void LockPageReward::OnAwake() {
    rewardItem->SetActive(false);
}

void LockPageReward::InitItem(const DayTraining& page, const std::vector<Item>&) {
    txtDescription->SetText(
        Engine::FormatText(ScreenTexts::Tr("STRING_LOGIN_X_DAY"), std::to_string(page.page)));
    // Kept in a member so that Shown() returns what was last drawn.
    shown = GetListItem(page);
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        pool, rewardItem->Get<AllItemView>(), *rewardItem->Parent(), shown,
        [](AllItemView& view, const Item& item, int) { view.Init(item.itemId, item.number); });
}

void PlusItemView::OnAwake() {
    button->onClick = [this] { OnTap(); };
}

void PlusItemView::OnTap() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    if (OnClick) OnClick();
}

void PlusItemView::SetDataView(const PlusItemModel& model) {
    _model = model;
    groupPlus->SetActive(!model.item);
    allItemView->GetNode()->SetActive(model.item.has_value());
    // An empty slot stops here; the item view keeps its earlier content but is hidden.
    if (!model.item) return;
    // The item's own tap also goes through OnTap, so it plays the same sound and calls the same
    // OnClick as the button.
    allItemView->Init(model.item->itemId, model.item->number, [this] { OnTap(); });
    allItemView->Check(model.isClaimed);
}

}  // namespace Velkar
