/*
 * Shows the reward lines for a rank and counts down to the season end. CreateFromSave builds the
 * opening data from the cached board and the save, while later EventArenaDataChange events bring
 * the same three values ready-made. Both ways end in Draw, which refills the pooled lines and
 * starts the countdown. The event registration lasts from activation until the popup is hidden or
 * destroyed.
 */
#include "modes/arena/popup_rewards_item_confirm.h"

#include "core/events/events.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "modes/arena/arena_manager.h"
#include "modes/arena/arena_rules.h"
#include "modes/common/mode_screen.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

constexpr double kTickMs = 1000;

}  // namespace

// A line without an item keeps its title and hides the cell. The bonus mark needs a multiplier
// above 1: with 2 the cell is marked and given 2, while 0 or 1 leaves it unmarked.
void RewardItemPanel::Init(const RewardsItemData& data) {
    if (data.item) {
        rewardItem->GetNode()->SetActive(true);
        rewardItem->Init(data.item);
        rewardItem->Bonus(data.multipleAmount > 1, data.multipleAmount);
    } else {
        rewardItem->GetNode()->SetActive(false);
    }
    txt_reward->SetText(data.txt_tile);
}

std::shared_ptr<PopupRewardsItemConfirmData> PopupRewardsItemConfirmData::CreateFromSave() {
    auto data = std::make_shared<PopupRewardsItemConfirmData>();
    const ArenaManager* manager = ArenaManager::TryInstance();
    const auto board = manager ? manager->TempData() : nullptr;
    const User* save = GameData::TrySave();
    const ArenaData* arena = save && save->pvp ? save->pvp.Get() : nullptr;
    // Has to be set before the table below, which looks up both rewards by this rank. Without a
    // board the rank is 0.
    data->rank = board ? board->selfRank : 0;
    const int multiple = arena ? arena->multipleReward : 0;
    const std::pair<std::optional<Item>, std::string_view> rewards[] = {
        {manager ? manager->GetCurrentDailyRewards(data->rank) : std::nullopt,
         "STRING_ARENA_DAILYREWARD"},
        {manager ? manager->GetCurrentSessionRewards(data->rank) : std::nullopt,
         "STRING_ARENA_SEASONREWARD"}};
    // A line is added even when no reward was found, so the list has the daily line first and the
    // season line second in every case.
    for (const auto& [item, title] : rewards) {
        auto line = Engine::MakeRef<RewardsItemData>();
        if (item) line->item = Engine::MakeRef<Item>(*item);
        line->txt_tile = ScreenTexts::Tr(title);
        line->multipleAmount = multiple;
        data->rewardsItem.push_back(line);
    }
    // Without arena data the end time is 0, which Countdown treats as already past, so it hides
    // the time panel on its first pass.
    data->endTime = arena ? arena->timeEndSeason : 0;
    return data;
}

void PopupRewardsItemConfirm::OnAwake() {
    rewardItem_prefab->SetActive(false);
    btn_confirm->onClick = [] { SceneManager::Instance().Close(kScene); };
}

void PopupRewardsItemConfirm::OnHidden() {
    if (registered) {
        EventObsever::Instance().UnRegisterEvent<EventArenaDataChange>(this);
        registered = false;
    }
    Controller::OnHidden();
}

// Covers destruction without a preceding OnHidden. The flag keeps the two from unregistering
// twice, and the bus from keeping a pointer to a dead popup.
void PopupRewardsItemConfirm::OnObjectDestroyed() {
    if (registered) EventObsever::Instance().UnRegisterEvent<EventArenaDataChange>(this);
    registered = false;
    Controller::OnObjectDestroyed();
}

void PopupRewardsItemConfirm::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    // OnActive can run again on the same object; the flag prevents a second registration.
    if (!registered) {
        EventObsever::Instance().RegisterEvent<EventArenaDataChange>(this);
        registered = true;
    }
    panel_dailyTime->SetActive(true);
    const auto open = std::dynamic_pointer_cast<PopupRewardsItemConfirmData>(data);
    // Opened without its data, the popup blanks the rank and passes an empty list, so no lines
    // from an earlier opening remain.
    if (!open) {
        txt_rank->SetText("");
        ContainerUtilities::UpdateContainer<RewardItemPanel, Ref<RewardsItemData>>(
            pool, rewardItem_prefab->Get<RewardItemPanel>(), *rewardItem_prefab->Parent(), {},
            [](RewardItemPanel&, const Ref<RewardsItemData>&, int) {});
        return;
    }
    Draw(open->rank, open->rewardsItem, open->endTime);
}

void PopupRewardsItemConfirm::OnEvent(const EventBase& eventBase) {
    const auto* change = dynamic_cast<const EventArenaDataChange*>(&eventBase);
    // Events of other types are ignored, and so is a change that arrives while the popup is not
    // visible in the scene.
    if (!change || !GetNode()->ActiveInHierarchy()) return;
    Draw(change->rank, change->rewardsItem, change->endTime);
}

void PopupRewardsItemConfirm::Draw(int rank, const std::vector<Ref<RewardsItemData>>& shown,
                                   std::int64_t endTime) {
    lines = shown;
    _endTime = endTime;
    txt_rank->SetText(std::to_string(rank));
    ContainerUtilities::UpdateContainer<RewardItemPanel, Ref<RewardsItemData>>(
        pool, rewardItem_prefab->Get<RewardItemPanel>(), *rewardItem_prefab->Parent(), lines,
        [](RewardItemPanel& view, const Ref<RewardsItemData>& line, int) {
            if (line) view.Init(*line);
        });
    StartRoutine(Countdown(endTime));
}

// Takes the remaining time from the server clock on each pass instead of counting down a number,
// so late wake-ups do not add up. With 2500 ms left it draws at about 2500, 1500 and 500, then
// finds the end passed and hides the panel.
Engine::Task<> PopupRewardsItemConfirm::Countdown(std::int64_t endTime) {
    while (true) {
        const std::int64_t now = GameData::ServerUnixMsNow();
        if (now >= endTime) {
            panel_dailyTime->SetActive(false);
            co_return;
        }
        txt_end_time->SetText(ArenaRules::ClockLeft(endTime - now));
        co_await Engine::DelayRealtime(kTickMs);
    }
}

bool PopupRewardsItemConfirm::CountdownShown() const {
    return panel_dailyTime->ActiveSelf();
}

int PopupRewardsItemConfirm::LineCount() const {
    // Counts the active views because the pool may also hold hidden ones from a longer list.
    int count = 0;
    for (const auto& view : pool)
        if (view->GetNode()->ActiveSelf()) ++count;
    return count;
}

}  // namespace Velkar
