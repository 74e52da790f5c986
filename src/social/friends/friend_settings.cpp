/*
 * Fills a popup of three tabs that find new friends, answer friend requests and lift blocks. The
 * tabs share one path in their base: a refresh awaits the tab's own fetch, stores the rows, then
 * rebuilds the row nodes, count lines and popup height. A tap on a row runs a coroutine that calls
 * the friend manager, then redraws if the popup still exists. The popup holds the tabs and the
 * current choice, and passes activation, top view, hiding and push refreshes to the current tab.
 * Tabs must be set up before any of this, since setup finds the nodes they draw on.
 */
#include "social/friends/friend_settings.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"
#include "records/core/user.h"
#include "records/social/social_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "social/friends/friend_manager.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/filters/search_controller.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {
namespace {

using TabType = PopupFriendSetting::TabType;
// The position here is the toggle index: toggle 0 opens Add, 1 opens Request, 2 opens Block. A
// change of order must match the toggles in the scene, and a new entry also needs the literal 3 in
// IndexOf and OnAwake raised.
constexpr TabType kTabOrder[] = {TabType::Add, TabType::Request, TabType::Block};
constexpr int kCountLines = 2;

// Without a save the id is empty, so comparing rows against it removes no player who has an id.
std::string OwnId() {
    const User* save = GameData::TrySave();
    return save ? save->id : std::string();
}

bool Holds(const std::optional<FriendRows>& list, const std::string& id) {
    return FriendRules::FindUser(list, id) != nullptr;
}

// Block gives 2. A type missing from the table falls back to 0, the Add toggle.
int IndexOf(TabType type) {
    for (int i = 0; i < 3; ++i)
        if (kTabOrder[i] == type) return i;
    return 0;
}

}  // namespace

// ---- Row ----

std::shared_ptr<FriendSettingItemView::ViewData> FriendSettingItemView::ViewData::From(
    const FriendDetailResponse& row) {
    // The tap callbacks are not filled here: the tab's Refresh and OnPrepareInit attach them each
    // time it rebuilds its rows.
    auto data = std::make_shared<ViewData>();
    data->playerId = row.userId;
    data->avatarId = row.avatarId;
    data->frameId = row.frameId;
    data->userName = row.name;
    data->combatPower = row.combatPower;
    return data;
}

void FriendSettingItemView::OnAwake() {
    // The second button is optional: a row template without it skips the handler below.
    if (auto second = GetNode()->FindDeep("excuteButton2"))
        excuteButton2 = second->Get<Engine::Button>();
    // The handlers look at viewData when tapped, not now, so they can be set before Init has
    // supplied any data.
    mainButton->onClick = [this] {
        if (viewData && viewData->onTapInfo) viewData->onTapInfo();
    };
    // The template's own text key is remembered before Init can replace it with the sent mark.
    // Init puts it back for rows without the mark, so this has to run first.
    actionTextKey = excuteButton->GetLabel().TextKey();
    // The sent mark is tested here as well as in the button's interactable state, so a marked row
    // never asks twice.
    excuteButton->onClick = [this] {
        if (viewData && !viewData->requestSent && viewData->onTapButtonA) viewData->onTapButtonA();
    };
    if (excuteButton2) {
        excuteButton2->onClick = [this] {
            if (viewData && viewData->onTapButtonB) viewData->onTapButtonB();
        };
    }
}

void FriendSettingItemView::Init(std::shared_ptr<ViewData> data) {
    viewData = std::move(data);
    avatarUi->SetData(viewData->avatarId, 0, viewData->frameId);
    nameText->SetText(viewData->userName);
    powerText->SetText(IOverlayMenu::ForMatMoney(viewData->combatPower));
    // Rows are reused: each one takes its action's look from its own data.
    excuteButton->SetInteractable(!viewData->requestSent);
    if (viewData->requestSent) {
        excuteButton->SetTextKey("STRING_FRIEND_REQUEST_SENT_MARK");
    } else if (!actionTextKey.empty()) {
        excuteButton->SetTextKey(actionTextKey);
    }
}

// ---- Tab base ----

void PopupFriendSetting::BaseTab::SetUp(PopupFriendSetting& popup, Engine::Node& root,
                                        std::shared_ptr<Engine::Node> badge) {
    // The tab is a part of the popup, so a plain pointer back needs no ownership.
    controller = &popup;
    mainPanel = root.Self<Engine::Node>();
    listView = root.Require("list");
    rowTemplate = listView->FindDeep("rowTemplate");
    // New rows go under the template's own parent, beside the hidden template, and so share its
    // layout.
    list = rowTemplate->ParentPtr();
    rowTemplate->SetActive(false);
    noItemPanel = root.FindDeep("noItemPanel");
    reddot = std::move(badge);
    // Missing labels are skipped and the rest close up: if just contentText1 exists, it becomes
    // entry 0 and shows the first count line.
    for (int i = 0; i < kCountLines; ++i) {
        if (auto line = root.FindDeep("contentText" + std::to_string(i)))
            contentText.push_back(line->Get<Engine::Label>());
    }
    // Runs last because the tabs' own setup searches mainPanel, which must already be set.
    OnAwake();
}

void PopupFriendSetting::BaseTab::ShowPanel(bool on) {
    mainPanel->SetActive(on);
}

// OnActive comes before the fetch: the Add tab removes sent rows there, and what remains decides
// whether its GetData asks for new proposals. The refresh is not awaited, so this returns while
// the request is still running.
void PopupFriendSetting::BaseTab::Active() {
    OnActive();
    (void)RefreshAsync();
}

void PopupFriendSetting::BaseTab::TopView() {
    (void)RefreshAsync();
}

void PopupFriendSetting::BaseTab::Hidden() {
    OnHidden();
}

// The pushed data is not used; the tab runs its own fetch again, even when the push refetch failed
// and the data is empty.
void PopupFriendSetting::BaseTab::OnFriendEndUpdateData(Ref<FriendDataResponse>) {
    (void)RefreshAsync();
}

Engine::Task<> PopupFriendSetting::BaseTab::RefreshAsync() {
    // The tabs live inside the popup: it stays alive while their request runs.
    const auto keep = controller->Self<PopupFriendSetting>();
    auto& box = OverlayMessageBox::Instance();
    // The key names this loading session. It has to be hidden on both the normal and the throwing
    // path, or the overlay would stay up.
    const std::string key = box.ShowLoadingReturnSession();
    try {
        // If the fetch throws, this assignment is skipped and the exception goes on to the caller
        // after the overlay is hidden.
        items = co_await GetData();
    } catch (...) {
        box.HideLoadingPopup(BlockKey(key));
        throw;
    }
    box.HideLoadingPopup(BlockKey(key));
    // Holding the popup keeps its memory alive but not its nodes, so a popup destroyed during the
    // wait must not be drawn.
    if (controller->IsDestroyed()) co_return;
    OnRefreshAsync();
    Refresh();
}

PopupFriendSetting::Row PopupFriendSetting::BaseTab::RowOf(
    const FriendDetailResponse& detail) const {
    return FriendSettingItemView::ViewData::From(detail);
}

// An absent list leaves the tab empty, and null entries inside a list are skipped, so later code
// can use each row without a test.
void PopupFriendSetting::BaseTab::SetRows(const std::optional<FriendRows>& rows) {
    items.clear();
    if (!rows) return;
    for (const auto& row : *rows)
        if (row) items.push_back(RowOf(*row));
}

void PopupFriendSetting::BaseTab::Refresh() {
    // The check runs before HaveReddot is asked, because the request tab reads its answer from the
    // same manager.
    ReddotManager::Instance().CheckReddot(ReddotName::FriendSetting);
    if (reddot) reddot->SetActive(HaveReddot());
    const auto rows = FinalData();
    if (noItemPanel) noItemPanel->SetActive(rows.empty());
    // The list and the empty panel are shown in turn; FitBody later reads this active state to
    // decide which one to measure.
    listView->SetActive(!rows.empty());
    // Just the nodes are thrown away. The row data lives on in the tab, so a sent mark survives
    // the rebuild.
    for (const auto& node : shownRows) node->Destroy();
    shownRows.clear();
    for (const auto& row : rows) {
        // The callback is stored inside the row, so it captures a copy of the id instead of the
        // row; a shared pointer to the row would keep it alive forever.
        const std::string player = row->playerId;
        PopupFriendSetting* popup = controller;
        row->onTapInfo = [popup, player] {
            (void)SceneUtilitites::RequestShowUserProfile(player, popup);
        };
        OnPrepareInit(row);
        auto node = Engine::Instantiate(rowTemplate, list);
        node->SetName("player_" + row->playerId);
        node->SetActive(true);
        node->Get<FriendSettingItemView>()->Init(row);
        shownRows.push_back(node);
    }
    // A tab may return fewer lines than there are labels: Block returns one, so a second label is
    // hidden.
    const auto lines = PrepareContent();
    for (std::size_t i = 0; i < contentText.size(); ++i) {
        const bool shown = i < lines.size();
        contentText[i]->GetNode()->SetActive(shown);
        if (shown) contentText[i]->SetText(ScreenTexts::TrFormat(lines[i].first, lines[i].second));
    }
    OnRefresh();
    // A fetch can finish after the player has moved to another tab; without this test the hidden
    // tab would resize the popup. It comes last because the height depends on the rows and lines
    // set above.
    if (&controller->Tab(controller->CurrentTab()) == this) controller->FitToCurrentTab();
}

float PopupFriendSetting::BaseTab::FitBody(Engine::Node& body, float mostHeight) const {
    // The list's insets inside the tab hold its count lines, search field or buttons.
    const auto listRect = listView->Get<Engine::RectTransform>();
    // With a lower offset of 120 and an upper one of -80, around is 200. For a mostHeight of 900
    // the list content may then take 700.
    const float around = listRect->OffsetMin().y - listRect->OffsetMax().y;
    // A tab without an empty panel is measured by its list even when that list is hidden.
    if (listView->ActiveSelf() || !noItemPanel) {
        return ScrollRectUtil::FitFrameToContent(*listView->Get<Engine::ScrollView>(), body,
                                                 mostHeight - around, around);
    }
    const auto emptyRect = noItemPanel->Get<Engine::RectTransform>();
    // With 200 around, an empty panel preferring 300 gives 500, while one preferring 800 is capped
    // at a mostHeight of 900.
    const float height = std::min(
        mostHeight, around + Engine::MeasureNode(*emptyRect, 1, emptyRect->Size().x).preferred);
    FittedHeight::SetLayoutHeight(body, height);
    return height;
}

// ---- Add ----

void PopupFriendSetting::AddTab::OnAwake() {
    searchController = mainPanel->FindDeep("searchController")->Get<SearchController>();
    searchController->OnSearch = [this](const std::string& text) { (void)Search(text); };
    searchController->ResetInput();
    searchController->LimitInput(kSearchLimit);
}

void PopupFriendSetting::AddTab::OnActive() {
    // Opened again: the requests sent last time leave the proposals.
    std::erase_if(items, [](const Row& row) { return row->requestSent; });
}

Engine::Task<std::vector<PopupFriendSetting::Row>> PopupFriendSetting::AddTab::GetData() {
    FriendManager& friends = FriendManager::Instance();
    // Proposals are fetched when no rows are left and the search field is blank. Otherwise a
    // refresh filters the rows already there, so search results are not replaced and a search
    // without hits stays empty.
    if (items.empty() && searchController->CurrentInput().empty()) {
        const auto found = co_await friends.Search("");
        SetRows(found);
    }
    // Read after the wait above, so the filter works on the lists as they stand now.
    const auto data = friends.Data();
    const std::string me = OwnId();
    // With own id M and rows M, A (sent), B (already a friend) and C (in none of the lists), the
    // result is A and C in their old order.
    std::vector<Row> kept;
    for (const auto& row : items) {
        if (row->playerId == me) continue;
        // A request sent from this list keeps its row until the list is opened again, so that
        // the rows under the player's finger do not move.
        if (row->requestSent) {
            kept.push_back(row);
            continue;
        }
        // Without friend data nobody is dropped here. The sent test must stay above this one, or a
        // sent row would vanish once its player appears in addList.
        if (data && (Holds(data->addList, row->playerId) || Holds(data->friends, row->playerId) ||
                     Holds(data->blockedList, row->playerId)))
            continue;
        kept.push_back(row);
    }
    co_return kept;
}

Engine::Task<> PopupFriendSetting::AddTab::Search(std::string text) {
    // The tabs live inside the popup: it stays alive while their request runs.
    const auto keep = controller->Self<PopupFriendSetting>();
    // Lasts for the whole search and is released on each way out, exceptions included.
    const CanvasEventsOff input(controller);
    auto& box = OverlayMessageBox::Instance();
    const std::string key = box.ShowLoadingReturnSession();
    std::optional<FriendRows> found;
    try {
        found = co_await FriendManager::Instance().Search(text);
    } catch (...) {
        box.HideLoadingPopup(BlockKey(key));
        throw;
    }
    box.HideLoadingPopup(BlockKey(key));
    // No result leaves the current rows alone, whereas a result with no players clears the list.
    if (!found || controller->IsDestroyed()) co_return;
    const std::string me = OwnId();
    // The hits replace the old rows together with their sent marks.
    items.clear();
    for (const auto& row : *found)
        if (row && row->userId != me) items.push_back(RowOf(*row));
    Refresh();
}

void PopupFriendSetting::AddTab::OnPrepareInit(const Row& row) {
    // The row owns this callback, so a shared pointer here would form a cycle. Locking on tap
    // gives the coroutine its own hold on the row while the request runs.
    const std::weak_ptr<FriendSettingItemView::ViewData> weak = row;
    row->onTapButtonA = [this, weak] {
        if (auto held = weak.lock()) (void)OnTapApply(held);
    };
}

Engine::Task<> PopupFriendSetting::AddTab::OnTapApply(Row row) {
    // The tabs live inside the popup: it stays alive while their request runs.
    const auto keep = controller->Self<PopupFriendSetting>();
    Ref<FriendDataResponse> data;
    {
        const CanvasEventsOff input(controller);
        data = co_await FriendManager::Instance().AddFriend({.userId = row->playerId});
    }
    // A request that brought no data leaves the row unmarked, so the player can tap it again.
    if (!data || controller->IsDestroyed()) co_return;
    // The row stays in its place, marked as sent; the list drops it when it is next opened.
    row->requestSent = true;
    // Redraws from the rows in memory without a fetch, which is what keeps the order unchanged.
    Refresh();
    ToastMessageController::ShowMiddle(
        ScreenTexts::TrFormat("STRING_FRIEND_REQUEST_SENT", {row->userName}));
}

std::vector<PopupFriendSetting::CountLine> PopupFriendSetting::AddTab::PrepareContent() const {
    // The listed count includes rows marked as sent, since they stay in items until the tab is
    // opened again.
    const FriendConstant& limits = FriendManager::Constants();
    return {{"STRING_PARAM1_FRIEND_COUNT",
             {std::to_string(FriendManager::Instance().FriendCount()),
              std::to_string(limits.maxFriend)}},
            // The players this tab lists, not the requests received: a line of its own.
            {"STRING_PARAM1_FRIEND_LISTED",
             {std::to_string(items.size()), std::to_string(limits.maxAddList)}}};
}

// ---- Requests ----

void PopupFriendSetting::RequestTab::OnAwake() {
    acceptAllButton = mainPanel->FindDeep("acceptAllButton")->Get<Engine::Button>();
    ignoreAllButton = mainPanel->FindDeep("ignoreAllButton")->Get<Engine::Button>();
    acceptAllButton->onClick = [this] { (void)OnTapAcceptAll(); };
    ignoreAllButton->onClick = [this] { (void)OnTapIgnoreAll(); };
}

Engine::Task<std::vector<PopupFriendSetting::Row>> PopupFriendSetting::RequestTab::GetData() {
    // Unlike the Add tab, this one asks the manager on each refresh and rebuilds its rows from the
    // reply.
    SetRows(co_await FriendManager::Instance().FriendRequest());
    co_return items;
}

void PopupFriendSetting::RequestTab::OnPrepareInit(const Row& row) {
    const std::weak_ptr<FriendSettingItemView::ViewData> weak = row;
    row->onTapButtonA = [this, weak] {
        if (auto held = weak.lock()) (void)OnTapAccept(held);
    };
    // Requests use both row buttons: A accepts and B rejects.
    row->onTapButtonB = [this, weak] {
        if (auto held = weak.lock()) (void)OnTabReject(held);
    };
}

// Shared by the single and the all-at-once answers. The ids are taken by value because the
// caller's list may be gone before the request ends.
Engine::Task<> PopupFriendSetting::RequestTab::Answer(std::vector<std::string> ids, bool accept) {
    // The tabs live inside the popup: it stays alive while their request runs.
    const auto keep = controller->Self<PopupFriendSetting>();
    Ref<FriendDataResponse> data;
    {
        const CanvasEventsOff input(controller);
        FriendManager& friends = FriendManager::Instance();
        data = accept ? co_await friends.Accept({.userIds = ids})
                      : co_await friends.Reject({.userIds = ids});
    }
    // A failed answer keeps the rows as they were, so it can be repeated.
    if (!data || controller->IsDestroyed()) co_return;
    // The remaining rows come from the reply instead of removing the answered ids, so changes made
    // meanwhile show up too.
    SetRows(data->requests);
    Refresh();
}

Engine::Task<> PopupFriendSetting::RequestTab::OnTapAccept(Row row) {
    co_await Answer({row->playerId}, true);
}

Engine::Task<> PopupFriendSetting::RequestTab::OnTabReject(Row row) {
    co_await Answer({row->playerId}, false);
}

Engine::Task<> PopupFriendSetting::RequestTab::OnTapAcceptAll() {
    std::vector<std::string> ids;
    // The ids are those listed at the tap; a request that arrives later is not accepted unseen.
    for (const auto& row : items) ids.push_back(row->playerId);
    co_await Answer(std::move(ids), true);
}

Engine::Task<> PopupFriendSetting::RequestTab::OnTapIgnoreAll() {
    std::vector<std::string> ids;
    for (const auto& row : items) ids.push_back(row->playerId);
    co_await Answer(std::move(ids), false);
}

void PopupFriendSetting::RequestTab::OnRefresh() {
    // With no rows both buttons are off, so neither can send an answer without ids.
    acceptAllButton->SetInteractable(!items.empty());
    ignoreAllButton->SetInteractable(!items.empty());
}

bool PopupFriendSetting::RequestTab::HaveReddot() const {
    return ReddotManager::Instance().HaveReddot(ReddotName::FriendRequest);
}

std::vector<PopupFriendSetting::CountLine> PopupFriendSetting::RequestTab::PrepareContent() const {
    const FriendConstant& limits = FriendManager::Constants();
    return {{"STRING_PARAM1_FRIEND_COUNT",
             {std::to_string(FriendManager::Instance().FriendCount()),
              std::to_string(limits.maxFriend)}},
            {"STRING_PARAM1_FRIEND_REQUEST",
             {std::to_string(items.size()), std::to_string(limits.maxRequestList)}}};
}

// ---- Blocked ----

Engine::Task<std::vector<PopupFriendSetting::Row>> PopupFriendSetting::BlockTab::GetData() {
    SetRows(co_await FriendManager::Instance().FriendBlock());
    co_return items;
}

void PopupFriendSetting::BlockTab::OnPrepareInit(const Row& row) {
    const std::weak_ptr<FriendSettingItemView::ViewData> weak = row;
    row->onTapButtonA = [this, weak] {
        if (auto held = weak.lock()) (void)OnTabUnLock(held);
    };
}

Engine::Task<> PopupFriendSetting::BlockTab::OnTabUnLock(Row row) {
    // The tabs live inside the popup: it stays alive while their request runs.
    const auto keep = controller->Self<PopupFriendSetting>();
    auto question = std::make_shared<PopupMessage::MessageData>();
    question->Title = "STRING_TITLE_UNBLOCK";
    question->Message = "STRING_SURE_UNBLOCK";
    question->Yes = "STRING_CONFIRMATION";
    question->No = "STRING_CANCEL";
    // The row is held by value, so its id is still there after the question, even if a refresh has
    // replaced the list meanwhile.
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), question);
    // Closing the question without an answer counts as a no.
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    Ref<FriendDataResponse> data;
    {
        // Input goes off after the question is settled and comes back before the redraw.
        const CanvasEventsOff input(controller);
        data = co_await FriendManager::Instance().Unblock({.userId = row->playerId});
    }
    if (!data || controller->IsDestroyed()) co_return;
    SetRows(data->blockedList);
    Refresh();
}

std::vector<PopupFriendSetting::CountLine> PopupFriendSetting::BlockTab::PrepareContent() const {
    return {{"STRING_PARAM1_CURRENT_BLOCKED", {std::to_string(items.size())}}};
}

// ---- Popup ----

PopupFriendSetting::BaseTab& PopupFriendSetting::Tab(TabType type) {
    switch (type) {
        case TabType::Block:
            return blockTab;
        case TabType::Add:
            return addTab;
        case TabType::Request:
            // Request shares the return below the switch, which gives the function a result for an
            // unlisted value as well.
            break;
    }
    return requestTab;
}

void PopupFriendSetting::OnAwake() {
    FriendBaseController::OnAwake();
    titleText = GetNode()->FindDeep("txtTitle")->Get<Engine::Label>();
    blockTab.SetUp(*this, *blockTabPanel, blockReddot.Ptr());
    addTab.SetUp(*this, *addTabPanel, addReddot.Ptr());
    requestTab.SetUp(*this, *requestTabPanel, requestReddot.Ptr());
    // Set after the three tabs, because the handler reaches straight into them. An index outside 0
    // to 2, such as -1 for no choice, is ignored.
    tabToggles->onTabChanged = [this](int index) {
        if (index >= 0 && index < 3) OnClickTab(kTabOrder[index]);
    };
}

void PopupFriendSetting::OnActive(std::shared_ptr<Velkar::Data> data) {
    FriendBaseController::OnActive(data);
    // Missing data, or data of another type, gives null here, and the popup then opens on the
    // requests.
    viewData = std::dynamic_pointer_cast<ViewData>(data);
    currentTab = viewData ? viewData->tabType : TabType::Request;
    // Drawn before the tab is activated, so the right panel and title are already there while its
    // request runs.
    Redraw();
    Tab(currentTab).Active();
    // Set at once, without waiting for the fetch that the tab has just started.
    IsAsyncComplete = true;
}

void PopupFriendSetting::Redraw() {
    // The toggle follows currentTab without calling onTabChanged, so drawing does not start
    // another tab change.
    tabToggles->SelectWithoutNotify(IndexOf(currentTab));
    for (TabType type : kTabOrder) Tab(type).ShowPanel(false);
    Tab(currentTab).ShowPanel(true);
    titleText->SetText(ScreenTexts::Tr("STRING_" + Tab(currentTab).TitleCode()));
    // Fits the rows the tab still holds from before; its Refresh fits again once new ones arrive.
    FitToCurrentTab();
}

void PopupFriendSetting::FitToCurrentTab() {
    // A short tab shortens the popup from below: its top stays where the tallest popup's is,
    // so that the tabs do not move under the finger when another one is chosen.
    const float height = Tab(currentTab).FitBody(*tabBody, kMostBodyHeight);
    // With a greatest height of 1000 and a body of 600, a centred panel loses 200 at the top, and
    // moving it up by (1000 - 600) / 2 = 200 puts the top back.
    if (const auto panel = GetNode()->Require("panel")->Get<Engine::RectTransform>())
        panel->SetAnchoredPosition({0, (kMostBodyHeight - height) / 2});
}

void PopupFriendSetting::OnClickTab(TabType type) {
    // Tapping the open tab does nothing, so it causes no new request.
    if (type == currentTab) return;
    // The old tab is remembered because currentTab has to change before Redraw, which reads it.
    const TabType previous = currentTab;
    currentTab = type;
    Redraw();
    Tab(previous).Hidden();
    Tab(currentTab).Active();
}

void PopupFriendSetting::OnTopView() {
    FriendBaseController::OnTopView();
    Tab(currentTab).TopView();
}

void PopupFriendSetting::OnHidden() {
    FriendBaseController::OnHidden();
    Tab(currentTab).Hidden();
}

void PopupFriendSetting::OnFriendEndUpdateData(Ref<FriendDataResponse> data) {
    // The other tabs are not told of the push; they refresh when they are next chosen.
    Tab(currentTab).OnFriendEndUpdateData(std::move(data));
}

}  // namespace Velkar
