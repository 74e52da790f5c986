/*
 * Drives two popups: one lets the player pick a shard and hands the choice back to the opener, the
 * other lists logged gifts and reloads when the guild reports a change. Both keep the data they
 * were opened with in viewData and redraw through Refresh. In the first, a tap changes the choice
 * and redraws, and sending fills returnData before closing. In the second, new data goes into
 * viewData, PrepareInternalData cuts it down, and only then may Refresh build the rows.
 */
#include "guild/donations/popup_guild_donate.h"

#include <algorithm>

#include "core/events/events.h"
#include "engine/scene/node.h"
#include "guild/common/guild_fetch.h"
#include "guild/screens/guild_screen_util.h"
#include "guild/service/guild_manager.h"
#include "screens/manager/scene_manager.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

namespace {

// The shard grid as its layout lays it out: four cells a row of the popup's width.
constexpr std::size_t kShardsPerRow = 4;
constexpr float kShardCell = 170;
constexpr float kShardGap = 18;
constexpr float kShardPadding = 12;
// Two rows hold the empty notice; three are in view before the list scrolls.
constexpr int kFewestShardRows = 2;
constexpr int kMostShardRows = 3;

}  // namespace

// ---- Request ------------------------------------------------------------------------------

void GuildDonateRequestItem::OnAwake() {
    // The handler reads the member onClick at tap time, so a later Init changes what a tap does
    // without wiring the button again.
    chooseButton->onClick = [this] {
        // Calling an empty std::function throws, so a cell tapped before Init does nothing
        // instead.
        if (onClick) onClick();
    };
}

void GuildDonateRequestItem::Init(const Item& item, std::function<void()> tap) {
    onClick = std::move(tap);
    shardCell->Init(item.itemId, item.number);
    // The whole cell chooses; the item's own tooltip would take the tap.
    shardCell->SetOptionDisableButton(true);
}

void GuildDonateRequestItem::SetSelected(bool flag) {
    selectedMark->SetActive(flag);
}

void GuildDonateRequestItem::SetInterate(bool flag) {
    touchBlocker->SetActive(!flag);
}

bool GuildDonateRequestItem::Selected() const {
    return selectedMark->ActiveSelf();
}

void PopupGuildDonateRequest::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    cancelButton->onClick = [this] { OnKeyBack(); };
    sendButton->onClick = [this] { OnTapRequest(); };
    // The template stays hidden and serves only as the source of copies and, through its parent,
    // as the place they go.
    cellTemplate->GetNode()->SetActive(false);
}

void PopupGuildDonateRequest::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    // Data of another type, or none, leaves the current viewData in place, so the pointer is not
    // null when Refresh reads it.
    if (auto view = std::dynamic_pointer_cast<ViewData>(data)) viewData = std::move(view);
    // The old choice is dropped before Refresh, so the popup opens with no cell marked and the
    // send button disabled.
    internalData.choosedItem.clear();
    returnData->itemChoosed.clear();
    Refresh();
    IsAsyncComplete = true;
}

void PopupGuildDonateRequest::Refresh() {
    sendButton->SetInteractable(!internalData.choosedItem.empty());
    const auto parent = cellTemplate->GetNode()->ParentPtr();
    // Cells are only added here, not removed: after a list of six, a list of four reuses the first
    // four cells and the loop below hides the other two.
    while (cells.size() < viewData->itemList.size()) {
        auto node = Engine::Instantiate(cellTemplate->NodePtr(), parent);
        cells.push_back(node->Get<GuildDonateRequestItem>());
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool used = i < viewData->itemList.size();
        cells[i]->GetNode()->SetActive(used);
        if (!used) continue;
        const Item item = viewData->itemList[i];
        // The lambda holds its own copy of the item, so the tap does not depend on viewData
        // keeping the same list.
        cells[i]->Init(item, [this, item] { OnClickItem(item); });
        // The choice is matched by item id alone, so two entries with one id would both be marked.
        const bool chosen = item.itemId == internalData.choosedItem;
        cells[i]->SetSelected(chosen);
        cells[i]->SetInterate(!chosen);
    }
    emptyPanel->SetActive(viewData->itemList.empty());
    // Whole rows only, up to three, so the list neither cuts a row nor leaves a bare band.
    const int rows =
        static_cast<int>((viewData->itemList.size() + kShardsPerRow - 1) / kShardsPerRow);
    // The row count is rounded up: 5 shards give (5 + 3) / 4 = 2 rows and 13 give 4, which is
    // above the most of 3. An empty list gives 0, below the fewest of 2.
    const RowsFit fit{.rowHeight = kShardCell,
                      .gap = kShardGap,
                      .chrome = 2 * kShardPadding,
                      .fewest = kFewestShardRows,
                      .most = kMostShardRows};
    FittedHeight::SetLayoutHeight(*listFrame, fit.Height(rows));
}

void PopupGuildDonateRequest::OnClickItem(const Item& item) {
    internalData.choosedItem =
        internalData.choosedItem == item.itemId ? std::string() : item.itemId;
    Refresh();
}

void PopupGuildDonateRequest::OnTapRequest() {
    if (internalData.choosedItem.empty()) return;
    returnData->itemChoosed = internalData.choosedItem;
    // The close button, the cancel button and sending all leave through OnKeyBack, so the choice
    // and the YES must be in returnData before that call.
    returnData->Result = ReturnedData::YES;
    OnKeyBack();
}

// ---- History ------------------------------------------------------------------------------

void GuildDonateHistoryItem::Init(const PopupGuildDonateHistoryEntry& entry) {
    // Member names are shown as typed: the label reads no markup.
    contentText->SetText(GuildScreens::TrFormat("STRING_USER_DONATED", {entry.playerName}));
    avatarUi->SetData(entry.avatarId, 0, entry.frameId);
    shardCell->Init(entry.item.itemId, entry.item.number);
}

// Turns the server's log into entries in the same order, skipping null records: three logs with a
// null in the middle give two entries.
std::shared_ptr<PopupGuildDonateHistory::ViewData> PopupGuildDonateHistory::ViewData::From(
    const GuildDonateLogListResponse& response) {
    auto data = std::make_shared<ViewData>();
    for (const auto& log : response.logs) {
        if (!log) continue;
        data->item.push_back({.donatorId = log->donatorId,
                              .avatarId = log->donatorAvatarId,
                              .frameId = log->frameId,
                              .playerName = log->donatorName,
                              .item = Item{log->itemId, log->number}});
    }
    return data;
}

void PopupGuildDonateHistory::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    rowTemplate->GetNode()->SetActive(false);
}

void PopupGuildDonateHistory::OnObjectDestroyed() {
    guildChanges.Reset();
    Controller::OnObjectDestroyed();
}

void PopupGuildDonateHistory::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (auto view = std::dynamic_pointer_cast<ViewData>(data)) viewData = std::move(view);
    PrepareInternalData();
    Refresh();
    IsAsyncComplete = true;
    // Subscribing comes last, once the data and rows that an event would replace are in place.
    guildChanges = EventSubscription::To<GuildChangeDataEvent>(this);
}

void PopupGuildDonateHistory::OnTopView() {
    Controller::OnTopView();
    // OnHidden drops the subscription, so coming back to the top has to take it again.
    guildChanges = EventSubscription::To<GuildChangeDataEvent>(this);
}

void PopupGuildDonateHistory::OnHidden() {
    guildChanges.Reset();
    Controller::OnHidden();
}

void PopupGuildDonateHistory::PrepareInternalData() {
    const std::size_t shown = std::min(kShown, viewData->item.size());
    // Copies the first kShown entries as they come, without sorting: 45 entries give 30 and 12
    // give 12. An empty list gives an empty copy.
    internalData.item.assign(viewData->item.begin(), viewData->item.begin() + long(shown));
}

void PopupGuildDonateHistory::Refresh() {
    // Rows are rebuilt from nothing on each call, unlike the request cells; the old nodes are
    // destroyed before their pointers are dropped.
    for (const auto& node : rows) node->Destroy();
    rows.clear();
    const auto parent = rowTemplate->GetNode()->ParentPtr();
    for (const ViewItemData& entry : internalData.item) {
        auto node = Engine::Instantiate(rowTemplate->NodePtr(), parent);
        node->SetActive(true);
        node->Get<GuildDonateHistoryItem>()->Init(entry);
        rows.push_back(std::move(node));
    }
    noRequestPanel->SetActive(rows.empty());
    // The scroll position is set again after each rebuild, so a reload does not keep the reader's
    // place.
    historyScroll->SetVerticalNormalizedPosition(1);
}

void PopupGuildDonateHistory::OnEvent(const EventBase& eventBase) {
    // The cast below has no runtime check, so the id must be tested first.
    if (eventBase.Id != EventEnum::GuildChangeDataEvent) return;
    const auto& change = static_cast<const GuildChangeDataEvent&>(eventBase);
    // A change that arrives while BUSY_HANDLE is not empty starts no reload. The task is not
    // awaited because this handler is not a coroutine.
    if (change.type == GuildManager::DONATE_HISTORY && BUSY_HANDLE.empty()) (void)RefreshAync();
}

Engine::Task<> PopupGuildDonateHistory::RefreshAync() {
    GuildBusyHandle busy(BUSY_HANDLE, GuildManager::DONATE_HISTORY);
    const auto answer =
        co_await GuildFetch(GuildManager::Instance().DonateHistory(false), std::move(busy));
    // Without an answer the rows already on screen stay as they are.
    if (!answer) co_return;
    viewData = ViewData::From(*answer);
    PrepareInternalData();
    Refresh();
}

}  // namespace Velkar
