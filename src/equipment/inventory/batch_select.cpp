/*
 * Runs a batch of consumable items as a series of popup pages over one shared static State. Start
 * stores the items and ShowCurrent opens the page at the current index; the page then registers
 * itself, gets back any earlier choice and has its rewards and request cached under that index.
 * Moving left or right closes the page, shifts the index and shows again. Next on the last page
 * runs HandleRewards, which checks room, sends the cached requests as one and shows the result.
 * The strip follows along through a signal that carries the combined reward list.
 */
#include "equipment/inventory/batch_select.h"
#include "net/endpoints/heroes/equipment_requests.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "equipment/inventory/item_preview_popup.h"
#include "equipment/item_use/item_use.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/equipment/item_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/user_interface_lock.h"
#include "services/gear/equipment_utils.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

// Drops the task handle so that plain void methods can start a coroutine without waiting for it.
void StartDetached(Engine::Task<> task) {
    (void)task;
}

}  // namespace

bool IBatchSelectPopup::IsOnBatchSelecteMode() const {
    return BatchSelectManager::IsProgessing();
}

const std::vector<ConsumableItemType>& BatchSelectManager::BATCH_SELECT_TYPES() {
    static const std::vector<ConsumableItemType> types{
        ConsumableItemType::IdleReward, ConsumableItemType::ChoiceReward,
        ConsumableItemType::ChoiceHeroReward, ConsumableItemType::ChooseHeroEquipmentChest,
        ConsumableItemType::UniqueHeroCard};
    return types;
}

// Built on first use and shared by all the static methods. The rewards, requests and notes lists
// run parallel to batchItems by index, so an erase in one has to be matched in the others.
BatchSelectManager::State& BatchSelectManager::state() {
    static State value;
    return value;
}

Engine::Signal<const std::vector<Engine::Ref<Item>>&>&
BatchSelectManager::OnAllCachedRewardItemsChanged() {
    static Engine::Signal<const std::vector<Engine::Ref<Item>>&> signal;
    return signal;
}

IBatchSelectPopup* BatchSelectManager::CurBatchSelectPopup() {
    // Casts across from the stored screen to its batch interface; gives null when no page is
    // registered.
    return dynamic_cast<IBatchSelectPopup*>(state().current.get());
}

void BatchSelectManager::Start(std::vector<Engine::Ref<Item>> items,
                               ShowPopupAction showConsumablePopup) {
    // Clears what an earlier batch left, above all the index and the caches, which would otherwise
    // be restored into the new items' pages.
    Stop();
    State& s = state();
    s.progressing = true;
    s.batchItems = std::move(items);
    s.showConsumablePopupAction = std::move(showConsumablePopup);
    StartDetached(ShowCurrent());
}

// Resets the progress but closes no popup. A caller that wants the page gone must call
// CloseCurrent first, since the reference to it is dropped here.
void BatchSelectManager::Stop() {
    State& s = state();
    s.progressing = false;
    s.index = 0;
    s.rewards.clear();
    s.requests.clear();
    s.notes.clear();
    s.current.reset();
}

Engine::Task<> BatchSelectManager::ShowCurrent() {
    // The page before is still on its way out; the next one opens once the screens are still.
    co_await Engine::WaitUntil([] {
        auto* manager = SceneManager::TryInstance();
        return !manager || !manager->ActiveShield();
    });
    State& s = state();
    // Checked only after the wait, because the batch may have been stopped or its items changed in
    // the meantime.
    if (!s.progressing || s.index < 0 || s.index >= static_cast<int>(s.batchItems.size()))
        co_return;
    const std::string itemId = s.batchItems[static_cast<std::size_t>(s.index)]->itemId;
    const ItemConfig* item = ItemUse::FindItem(itemId);
    const ConsumableItemConfig* consumable = ItemUse::FindConsumable(itemId);
    if (!item || !consumable) {
        LogInfo(Engine::LogChannel::General, "batch item {} is not usable", itemId);
        co_return;
    }
    if (s.showConsumablePopupAction) s.showConsumablePopupAction(*item, *consumable);
}

void BatchSelectManager::SetPageNote(std::string note) {
    State& s = state();
    if (!s.progressing || s.index < 0) return;
    // Grows the list to reach the index: a first note on page 2 makes three entries, the first two
    // empty. Pages without a note thus read back as an empty string.
    if (s.notes.size() <= static_cast<std::size_t>(s.index))
        s.notes.resize(static_cast<std::size_t>(s.index) + 1);
    s.notes[static_cast<std::size_t>(s.index)] = std::move(note);
}

std::string BatchSelectManager::PageNote() {
    const State& s = state();
    return s.index >= 0 && static_cast<std::size_t>(s.index) < s.notes.size()
               ? s.notes[static_cast<std::size_t>(s.index)]
               : std::string();
}

void BatchSelectManager::OnCurBatchSelectPopupShow(IBatchSelectPopup& popup) {
    State& s = state();
    if (!s.progressing) return;
    // Must be set before UpdateRewardAndRequest below, which ignores any popup that is not the
    // current one.
    s.current = popup.Screen().Self<Controller>();
    // Restoring a choice can make the popup report changes. The flag holds those back so a
    // half-restored choice does not overwrite the cache; one update follows when the restore is
    // done.
    s.canUpdateRewardAndCost = false;
    if (s.index < static_cast<int>(s.requests.size()))
        popup.ApplyCachedRequest(s.requests[static_cast<std::size_t>(s.index)]);
    s.canUpdateRewardAndCost = true;
    UpdateRewardAndRequest(popup);
}

void BatchSelectManager::UpdateRewardAndRequest(IBatchSelectPopup& popup) {
    State& s = state();
    // A popup that is no longer the current page would write its choice under another item's
    // index, so it is turned away here.
    if (!s.progressing || !s.canUpdateRewardAndCost || CurBatchSelectPopup() != &popup) return;
    auto rewards = popup.GetRewardItems();
    auto request = popup.GetRequest();
    const auto at = static_cast<std::size_t>(s.index);
    // A page seen before replaces its entry; a page shown for the first time is appended. Both
    // lists grow together, so the size of requests speaks for rewards too.
    if (at < s.requests.size()) {
        s.rewards[at] = std::move(rewards);
        s.requests[at] = std::move(request);
    } else {
        s.rewards.push_back(std::move(rewards));
        s.requests.push_back(std::move(request));
    }
    OnAllCachedRewardItemsChanged().Emit(GetCachedRewardItemList());
}

bool BatchSelectManager::CanShowLeft() {
    return state().index > 0;
}

bool BatchSelectManager::CanShowRight() {
    return state().index < static_cast<int>(state().batchItems.size()) - 1;
}

std::string BatchSelectManager::GetNextButtonText() {
    // The index counts from 0 and the label from 1: the first of three items shows 1/3.
    return Engine::FormatText("{0} ({1}/{2})", ScreenTexts::Tr("STRING_NEXT"), state().index + 1,
                              static_cast<int>(state().batchItems.size()));
}

void BatchSelectManager::CloseCurrent() {
    State& s = state();
    if (auto* popup = CurBatchSelectPopup()) popup->CloseBatchSelectPopup();
    s.current.reset();
}

void BatchSelectManager::ShowLeft() {
    if (!CanShowLeft()) return;
    // The page closes before the index moves; ShowCurrent then waits for the screens to settle
    // before it opens the neighbour.
    CloseCurrent();
    --state().index;
    StartDetached(ShowCurrent());
}

void BatchSelectManager::ShowRight() {
    if (!CanShowRight()) return;
    CloseCurrent();
    ++state().index;
    StartDetached(ShowCurrent());
}

void BatchSelectManager::Next() {
    // Only the last page goes on to send; on earlier pages the same button just moves right.
    if (CanShowRight()) {
        ShowRight();
        return;
    }
    StartDetached(HandleRewards());
}

void BatchSelectManager::BackToInventory() {
    // Has to come before Stop, which forgets the page that is to be closed.
    CloseCurrent();
    Stop();
}

void BatchSelectManager::CloseAndRemovePopupFromBatchSelect(IBatchSelectPopup&) {
    State& s = state();
    // Removing the only item leaves nothing to show, so the batch ends. This also keeps the upper
    // bound of the clamp below from going negative.
    if (s.batchItems.size() <= 1) {
        BackToInventory();
        return;
    }
    CloseCurrent();
    const auto at = static_cast<std::size_t>(s.index);
    s.batchItems.erase(s.batchItems.begin() + static_cast<std::ptrdiff_t>(at));
    // The caches may be shorter than batchItems, as pages not yet reached have no entry, so each
    // is checked before erasing.
    if (at < s.rewards.size()) s.rewards.erase(s.rewards.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < s.requests.size())
        s.requests.erase(s.requests.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < s.notes.size()) s.notes.erase(s.notes.begin() + static_cast<std::ptrdiff_t>(at));
    // The following item slides into the freed index, so the index normally stays. Removing the
    // last of three items leaves two, and index 2 becomes 1.
    s.index = std::clamp(s.index, 0, static_cast<int>(s.batchItems.size()) - 1);
    StartDetached(ShowCurrent());
}

std::vector<Engine::Ref<Item>> BatchSelectManager::GetCachedRewardItemList() {
    std::vector<Engine::Ref<Item>> all;
    for (const auto& list : state().rewards) all.insert(all.end(), list.begin(), list.end());
    return all;
}

// Pages left at quantity 0 are skipped, so the preview lists only what would be spent.
std::vector<Item> BatchSelectManager::GetUsedItems() {
    std::vector<Item> used;
    for (const auto& request : state().requests)
        if (request.quantity >= 1)
            used.emplace_back(request.itemId, static_cast<float>(request.quantity));
    return used;
}

void BatchSelectManager::ShowItemPreviewPopup() {
    auto data = std::make_shared<PopupItemPreview::PopupItemPreviewData>();
    for (const Item& item : GetUsedItems()) data->usedItems.push_back(Engine::MakeRef<Item>(item));
    data->obtainedItems = GetCachedRewardItemList();
    (void)SceneManager::Instance().Popup(std::string(PopupItemPreview::kScene), data);
}

// Counts one place per use: two hero cards and three equipment chests ask for 2 hero places and 3
// equipment places. Other kinds are not counted. Equipment is checked first, and when it fails the
// heroes are not checked.
bool BatchSelectManager::CheckSlotInventory(
    const std::vector<UseConsumableItemRequest>& validRequests) {
    int heroes = 0;
    int pieces = 0;
    for (const auto& request : validRequests) {
        const ConsumableItemConfig* row = ItemUse::FindConsumable(request.itemId);
        if (!row) continue;
        switch (row->typeConsumableItem) {
            case ConsumableItemType::UniqueHeroCard:
            case ConsumableItemType::ChoiceHeroReward:
                heroes += request.quantity;
                break;
            case ConsumableItemType::ChoiceReward:
            case ConsumableItemType::ChooseHeroEquipmentChest:
                pieces += request.quantity;
                break;
            default:
                break;
        }
    }
    if (pieces >= 1 && !ItemUse::CheckEquipmentRoom(pieces)) return false;
    if (heroes >= 1 && !ItemUse::CheckHeroRoom(heroes)) return false;
    return true;
}

Engine::Task<> BatchSelectManager::HandleRewards() {
    std::vector<UseConsumableItemRequest> valid;
    for (const auto& request : state().requests)
        if (request.quantity > 0) valid.push_back(request);
    // Without room the page stays open and the batch keeps running, so the choices are not lost.
    if (!CheckSlotInventory(valid)) co_return;
    CloseCurrent();
    if (valid.empty()) {
        Stop();
        co_return;
    }
    co_await Engine::WaitUntil([] { return !SceneManager::Instance().ActiveShield(); });
    // Holds the lock on whichever screen is on top once the page has gone. It is optional because
    // there may be no such screen, and it lasts until the server has answered.
    std::optional<UserInterfaceLock> topLock;
    if (Controller* top = SceneManager::Instance().Top()) topLock.emplace(*top);
    UseConsumableItemMultipleRequest request;
    request.consumedItems = valid;
    const UseConsumableItemResponse answer =
        co_await EquipmentRequests::UseConsumableItemMultiple(request);
    topLock.reset();
    // Clears the cached requests; the code below therefore works from valid, its own copy.
    Stop();
    // A refusal has shown its error box; nothing was used.
    if (answer.Failed()) co_return;
    std::vector<Item> spent;
    for (const auto& used : valid)
        spent.emplace_back(used.itemId, static_cast<float>(used.quantity));
    ItemUse::ReportUse(spent, answer.rewards);
    ItemUse::ApplyAnswer(answer);
    co_await ItemUse::ShowRewards(answer);
}

// ---- The strip --------------------------------------------------------------------------------

void BatchSelectUI::OnAwake() {
    leftButton->onClick = [] { BatchSelectManager::ShowLeft(); };
    rightButton->onClick = [] { BatchSelectManager::ShowRight(); };
    backButton->onClick = [] { BatchSelectManager::BackToInventory(); };
    nextButton->onClick = [] { BatchSelectManager::Next(); };
    detailButton->onClick = [] { BatchSelectManager::ShowItemPreviewPopup(); };
    rewardCell->GetNode()->SetActive(false);
}

void BatchSelectUI::OnEnable() {
    Refresh();
}

void BatchSelectUI::OnDisable() {
    // The connection's callback holds this view's pointer, so it must not stay connected while the
    // strip is off.
    subscription.reset();
}

void BatchSelectUI::Refresh() {
    const bool batch = BatchSelectManager::IsProgessing();
    root->SetActive(batch);
    if (!batch) {
        subscription.reset();
        return;
    }
    leftButton->GetNode()->SetActive(BatchSelectManager::CanShowLeft());
    rightButton->GetNode()->SetActive(BatchSelectManager::CanShowRight());
    nextText->SetText(BatchSelectManager::GetNextButtonText());
    // Refresh can run many times while the strip is on, and this keeps it to one connection.
    if (!subscription)
        subscription = std::make_shared<Engine::Connection>(
            BatchSelectManager::OnAllCachedRewardItemsChanged().Connect(
                [this](const std::vector<Engine::Ref<Item>>& rewards) { ShowRewards(rewards); }));
    // The page registers, and so emits, before it refreshes the strip. A strip that has only just
    // connected missed that signal and reads the list directly.
    ShowRewards(BatchSelectManager::GetCachedRewardItemList());
}

void BatchSelectUI::ShowRewards(const std::vector<Engine::Ref<Item>>& rewards) {
    emptyText->GetNode()->SetActive(rewards.empty());
    ContainerUtilities::UpdateContainer<AllItemView, Engine::Ref<Item>>(
        cells, rewardCell.Ptr(), *rewardContainer, rewards,
        [](AllItemView& cell, const Engine::Ref<Item>& item) {
            cell.Init(item, [] { BatchSelectManager::ShowItemPreviewPopup(); });
        });
}

}  // namespace Velkar
