/*
 * Drives the friend list screen, its rows and the popup that picks the sort order.
 * FriendBaseController listens for the friend refresh events and shows a loading overlay between
 * begin and end. Data flows from FriendManager through HandleDataToRefresh, which turns records
 * into row data, to Refresh, which sorts it and builds new row nodes. A tap on a row runs from
 * FriendItemView through the callbacks in the row data to the scene, which calls the service and
 * redraws. The chosen order is kept in the local save.
 */
#include "social/friends/friend_screens.h"

#include <algorithm>
#include <cctype>

#include "core/events/events.h"
#include "core/local/local_save_support.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/time/time_utils.h"
#include "core/util/collections.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/letter_case.h"
#include "events/quests/quest_manager.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/social/social_config.h"
#include "screens/common/label_text.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "screens/sound/sound_ids.h"
#include "services/battle_model/lobby_data.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "social/friends/friend_manager.h"
#include "social/friends/friend_settings.h"
#include "social/profile/profile_rules.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/popups/info_scene.h"
#include "widgets/prices/currency_widgets.h"

namespace Velkar {
namespace {

constexpr std::string_view kLoadingPrefix = "update_friend_data_";
// Counts the friend screens made so far. The number ends each screen's overlay key, as in
// "update_friend_data_1", so one screen hiding its overlay does not take down another's.
int friendScreensMade = 0;

// The delay runs from the call, not from the await, so a request made in between uses up part of
// it.
Engine::Task<> MinimumTime(double ms) {
    co_await Engine::Delay(ms);
}

std::string OwnId() {
    const User* save = GameData::TrySave();
    return save ? save->id : std::string();
}

void ShowBadge(Engine::Node& badge, ReddotName name) {
    badge.SetActive(ReddotManager::Instance().HaveReddot(name));
}

}  // namespace

// ---- Base ----

FriendBaseController::FriendBaseController()
    : loadingKey(std::string(kLoadingPrefix) + std::to_string(++friendScreensMade)) {}

// Both this and OnTopView subscribe, since OnHidden has unsubscribed and the screen can come back
// by either way; the flag in Subscribe makes a second call harmless.
void FriendBaseController::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    Subscribe();
}

void FriendBaseController::OnTopView() {
    Controller::OnTopView();
    Subscribe();
}

void FriendBaseController::OnHidden() {
    Controller::OnHidden();
    Unsubscribe();
    // Once unsubscribed, the screen no longer hears the end event, so an overlay from a refresh
    // still running has to be taken down here.
    if (auto* box = OverlayMessageBox::TryInstance()) box->HideLoadingPopup(BlockKey(loadingKey));
}

void FriendBaseController::OnObjectDestroyed() {
    // Covers a screen destroyed without being hidden first, so the event registry keeps no pointer
    // to a dead object.
    Unsubscribe();
    Controller::OnObjectDestroyed();
}

void FriendBaseController::Subscribe() {
    // Guards against registering twice. Register and unregister must stay in pairs for both
    // events, with the flag telling which state holds.
    if (subscribed) return;
    subscribed = true;
    EventObsever::Instance().RegisterEvent<FriendBeginUpdateDataEvent>(this);
    EventObsever::Instance().RegisterEvent<FriendEndUpdateDataEvent>(this);
}

void FriendBaseController::Unsubscribe() {
    if (!subscribed) return;
    subscribed = false;
    EventObsever::Instance().UnRegisterEvent<FriendBeginUpdateDataEvent>(this);
    EventObsever::Instance().UnRegisterEvent<FriendEndUpdateDataEvent>(this);
}

// The overlay is hidden before the hook runs, so the derived screen redraws uncovered. The cast
// relies on the id: only FriendEndUpdateDataEvent may carry FriendEndUpdateData.
void FriendBaseController::OnEvent(const EventBase& eventBase) {
    auto* box = OverlayMessageBox::TryInstance();
    if (eventBase.Id == EventEnum::FriendBeginUpdateData) {
        if (box) box->ShowLoadingPopup(BlockKey(loadingKey), ScreenTexts::Tr("STRING_LOADING"));
    } else if (eventBase.Id == EventEnum::FriendEndUpdateData) {
        if (box) box->HideLoadingPopup(BlockKey(loadingKey));
        OnFriendEndUpdateData(static_cast<const FriendEndUpdateDataEvent&>(eventBase).data);
    }
}

// ---- Rules ----

namespace FriendRules {

// Works on its own copy of the list, so the caller's order stays. Rows that compare equal keep the
// order they came in.
std::vector<std::shared_ptr<FriendItemView::ViewData>> Sorted(
    std::vector<std::shared_ptr<FriendItemView::ViewData>> rows, int sorter) {
    using Row = std::shared_ptr<FriendItemView::ViewData>;
    if (sorter == kSortName) {
        // Names are compared in lower case, so "anna" comes before "Bob"; only ASCII letters are
        // folded.
        Utilities::StableSort(rows, [](const Row& a, const Row& b) {
            return Engine::ToLowerAscii(a->userName) < Engine::ToLowerAscii(b->userName);
        });
    } else if (sorter == kSortPower) {
        Utilities::StableSort(
            rows, [](const Row& a, const Row& b) { return a->combatPower > b->combatPower; });
    } else {
        // The default for kSortStatus and for any key not known here: latest lastOnline first. The
        // isOnline flag is not looked at.
        Utilities::StableSort(
            rows, [](const Row& a, const Row& b) { return a->lastOnline > b->lastOnline; });
    }
    return rows;
}

// The thousands are the area and the rest is the stage, without leading zeros: 12034 gives "12-34"
// and 3005 gives "3-5".
std::string AreaStageText(int areaStage) {
    return std::to_string(areaStage / 1000) + "-" + std::to_string(areaStage % 1000);
}

// Both times are in milliseconds. The division drops the fraction, so 1,500 ms away gives 1
// second.
std::int64_t SecondsAway(std::int64_t nowMs, std::int64_t lastOnline) {
    return (nowMs - lastOnline) / 1000;
}

}  // namespace FriendRules

// ---- Row ----

std::shared_ptr<FriendItemView::ViewData> FriendItemView::ViewData::From(
    const FriendDetailResponse& row) {
    // Copies the values out of the record, so the row data is independent of the cache: after a
    // gift both have to be updated, the cache by FriendManager and this copy by FriendScene.
    auto data = std::make_shared<ViewData>();
    data->playerId = row.userId;
    data->avatarId = row.avatarId;
    data->frameId = row.frameId;
    data->userName = row.name;
    data->serverId = std::to_string(row.serverId);
    data->combatPower = row.combatPower;
    data->areaStage = row.areaStage;
    data->lastOnline = row.lastOnline;
    data->isOnline = row.isOnline;
    data->sent = row.hasSent;
    data->hasReceived = row.hasReceived;
    return data;
}

void FriendItemView::OnAwake() {
    // Makes a handler that looks up the callback at the time of the tap. The buttons are therefore
    // wired once, while row data and callbacks can be set or replaced later; without either, the
    // tap does nothing.
    auto call = [this](std::function<void()> ViewData::* member) {
        return [this, member] {
            if (viewData && (*viewData).*member) ((*viewData).*member)();
        };
    };
    mainButton->onClick = call(&ViewData::onTapInfo);
    fightButton->onClick = call(&ViewData::onTapFight);
    sendButton->onClick = call(&ViewData::onTapSend);
    receiveButton->onClick = call(&ViewData::onTapReceive);
}

// Shares the row data with the scene instead of copying it. Later changes to the data show only
// after another Refresh.
void FriendItemView::Init(std::shared_ptr<ViewData> data) {
    viewData = std::move(data);
    Refresh();
}

void FriendItemView::Refresh() {
    if (!viewData) return;
    avatarUI->SetData(viewData->avatarId, 0, viewData->frameId);
    nameText->SetText(viewData->userName);
    serverText->SetText(ScreenTexts::Labelled("STRING_SERVER", viewData->serverId));
    powerText->SetText(IOverlayMenu::ForMatMoney(viewData->combatPower));
    areaStageText->SetText(FriendRules::AreaStageText(viewData->areaStage));
    // The button works only while a point waits to be collected, and the picture goes grey along
    // with it.
    receiveButton->SetInteractable(viewData->hasReceived);
    receiveImage->SetSprite(std::string(viewData->hasReceived ? "friend_icon_receive"
                                                              : "friend_icon_receive_gray_scale"));
    // Opposite sense to the receive button: sent true means that today's gift is gone, so the
    // button is off.
    sendButton->SetInteractable(!viewData->sent);
    sendImage->SetSprite(
        std::string(viewData->sent ? "friend_icon_send_gray_scale" : "friend_icon_send"));
    // Uses the server's clock, because lastOnline comes from the server and the device's clock may
    // be set differently.
    const std::int64_t away =
        FriendRules::SecondsAway(GameData::ServerUnixMsNow(), viewData->lastOnline);
    timeText->SetText(Utilities::UnixTimeToStringTypeOne(away) + " " +
                      ScreenTexts::Tr("STRING_TIME_AGO"));
}

// ---- Friend list ----

FriendScene::InternalData::InternalData() : currentSorter(FriendRules::kSortStatus) {}

void FriendScene::OnAwake() {
    FriendBaseController::OnAwake();
    infoButton->onClick = [this] { OnTapInfo(); };
    sortButton->onClick = [this] { OnTapSort(); };
    friendSettingButton->onClick = [this] { OnTapSetting(); };
    sendAndReceiveButton->onClick = Call(&FriendScene::OnTapSvR);
    backButton->onClick = [this] { OnKeyBack(); };
    // The template only serves as the pattern that Refresh clones, so it must not show up as a row
    // itself.
    friendRowTemplate->GetNode()->SetActive(false);
    itemContainer->Init({std::string(kFriendCoin)});
}

void FriendScene::OnActive(std::shared_ptr<Velkar::Data> data) {
    FriendBaseController::OnActive(data);
    PlayUiSound(UiClipId::UI_pop);
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    viewData = std::dynamic_pointer_cast<ViewData>(data);
    // True only for the first activation: the sort order is read from the save and a load is
    // started. Later activations keep the rows and the order they have.
    if (!internalData) {
        internalData.emplace();
        const int stored = LocalSaveSupport::GetIntData(LocalSaveKey::FriendSorter);
        // A stored 0 is read as no choice made, so the list falls back to the status order.
        internalData->currentSorter = stored == 0 ? FriendRules::kSortStatus : stored;
        (void)RefreshAsync();
    }
    // Draws at once with what is there, so the screen is filled in before the load has answered;
    // HandleDataToRefresh draws again when it has.
    Refresh();
    IsAsyncComplete = true;
}

void FriendScene::OnTopView() {
    FriendBaseController::OnTopView();
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    (void)RefreshAsync();
}

// Asks through the service, so a fresh cache answers without a request and coming back to the
// screen costs little.
Engine::Task<> FriendScene::RefreshAsync() {
    const auto list = co_await FriendManager::Instance().FriendList();
    HandleDataToRefresh(list);
}

void FriendScene::OnFriendEndUpdateData(Ref<FriendDataResponse> data) {
    // A null record means that the refetch failed; the rows shown so far stay.
    if (!data) return;
    HandleDataToRefresh(data->friends);
}

// Replaces all row data with new objects built from the list; a missing list leaves none. An
// operation still awaiting its answer keeps its old row alive through its own shared pointer.
void FriendScene::HandleDataToRefresh(const std::optional<FriendRows>& list) {
    if (!internalData) internalData.emplace();
    internalData->currentFriends.clear();
    const std::string me = OwnId();
    if (list) {
        for (const auto& row : *list) {
            // The player's own entry and null entries are left out, so the count in the title
            // covers only other players.
            if (row && row->userId != me)
                internalData->currentFriends.push_back(FriendItemView::ViewData::From(*row));
        }
    }
    Refresh();
}

const std::vector<std::shared_ptr<FriendItemView::ViewData>>& FriendScene::Rows() const {
    // Gives callers something to refer to before the first activation, since the function returns
    // a reference.
    static const std::vector<std::shared_ptr<FriendItemView::ViewData>> none;
    return internalData ? internalData->currentFriends : none;
}

std::vector<std::string> FriendScene::ShownIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, node] : rows) ids.push_back(id);
    return ids;
}

// Redraws everything from the row data and the cached record without asking the server. It can be
// called after any change, and the old row nodes do not survive it.
void FriendScene::Refresh() {
    ReddotManager& dots = ReddotManager::Instance();
    dots.CheckReddot(ReddotName::Friend);
    const bool pointsWaiting = dots.HaveReddot(ReddotName::FriendSnR);
    // Sorted gets a copy, so currentFriends keeps the order of the server's list and another sort
    // order can start from it.
    const auto shown = FriendRules::Sorted(Rows(), CurrentSorter());
    const FriendConstant& limits = FriendManager::Constants();
    friendListText->SetText(ScreenTexts::TrFormat(
        "STRING_FRIENDS_LIST", {std::to_string(shown.size()), std::to_string(limits.maxFriend)}));
    // Stays an empty text while the record or its counter is missing, so an unknown figure is not
    // shown as 0.
    std::string sentToday;
    if (auto* friends = FriendManager::TryInstance()) {
        if (const auto data = friends->Data(); data && data->totalPointSentToday)
            sentToday = std::to_string(*data->totalPointSentToday);
    }
    dailyMaximunText->SetText(ScreenTexts::TrFormat(
        "STRING_DAILY_MAXIMUM", {sentToday, std::to_string(limits.maxDailyPoint)}));
    noFriendPanel->SetActive(shown.empty());
    haveFriendPanel->SetActive(!shown.empty());
    // The button and its badge follow the same state, so the badge never points to a button that
    // cannot be pressed.
    sendAndReceiveButton->SetInteractable(pointsWaiting);
    friendSnRReddot->SetActive(pointsWaiting);
    ShowBadge(*friendSettingReddot, ReddotName::FriendSetting);
    // The list's own badge is told in full by its two parts, each on the control that clears
    // it; shown on the title, which no tap reaches, it would lead nowhere.
    friendReddot->SetActive(false);

    // The nodes are destroyed before the list that names them is cleared; clearing alone would
    // drop the references kept for removing them from the screen.
    for (const auto& [id, node] : rows) node->Destroy();
    rows.clear();
    const auto parent = verticalLayout->GetNode()->Require("content");
    for (const auto& row : shown) {
        // The row's own callbacks hold it weakly, so that a row and its callbacks do not keep
        // each other alive.
        const std::weak_ptr<FriendItemView::ViewData> weak = row;
        row->onTapFight = [this, weak] {
            // lock gives a strong reference that is passed on by value, so the row stays alive for
            // the whole operation even if the list is rebuilt meanwhile.
            if (auto held = weak.lock()) (void)OnTapFight(held);
        };
        row->onTapReceive = [this, weak] {
            if (auto held = weak.lock()) (void)OnTapReceive(held);
        };
        row->onTapSend = [this, weak] {
            if (auto held = weak.lock()) (void)OnTapSend(held);
        };
        // The profile needs only the id, so the callback holds a copy of it and no reference to
        // the row.
        const std::string player = row->playerId;
        row->onTapInfo = [this, player] {
            (void)SceneUtilitites::RequestShowUserProfile(player, this);
        };
        auto node = Engine::Instantiate(friendRowTemplate->NodePtr(), parent);
        node->SetName("friend_" + row->playerId);
        // The copy is made from a template that OnAwake switched off, so it is switched on here.
        node->SetActive(true);
        node->Get<FriendItemView>()->Init(row);
        // Added in sorted order, so ShownIds lists the players from top to bottom.
        rows.emplace_back(row->playerId, node);
    }
}

Engine::Task<> FriendScene::Send(std::shared_ptr<FriendItemView::ViewData> row) {
    Ref<FriendDataResponse> data;
    {
        // Input is off only inside this block: the guard's destructor ends it when the answer is
        // there or an exception leaves, before the row is touched.
        const CanvasEventsOff inputOff(*this);
        data = co_await FriendManager::Instance().SendPoint({.receiverId = row->playerId});
    }
    // SendPoint marks the cached row, this marks the row data on the screen; null means that the
    // service has already shown the error.
    if (data) row->sent = true;
}

Engine::Task<> FriendScene::Receive(std::shared_ptr<FriendItemView::ViewData> row) {
    FriendBaseResponse reply;
    {
        const CanvasEventsOff inputOff(*this);
        reply = co_await FriendManager::Instance().ReceivePoint({.senderId = row->playerId});
    }
    // A refused collect leaves the point where it was.
    if (!reply.errorMessage.empty()) co_return;
    // Changes only the screen's copy; ReceivePoint has cleared the flag in the cache.
    row->hasReceived = false;
    // ReceivePoint leaves the rewards in the reply, so without this call the collected point would
    // not reach the player's save.
    ServerManager::Instance().HandleRewardResponse(reply);
}

Engine::Task<> FriendScene::OnTapSend(std::shared_ptr<FriendItemView::ViewData> row) {
    co_await Send(row);
    ToastMessageController::ShowMiddle(ScreenTexts::Tr("STRING_GIFT_SENT"));
    Refresh();
}

Engine::Task<> FriendScene::OnTapReceive(std::shared_ptr<FriendItemView::ViewData> row) {
    co_await Receive(row);
    ToastMessageController::ShowMiddle(ScreenTexts::Tr("STRING_REWARD_COLLECTED"));
    Refresh();
}

Engine::Task<> FriendScene::OnTapSvR() {
    std::vector<std::shared_ptr<FriendItemView::ViewData>> toSend;
    std::vector<std::shared_ptr<FriendItemView::ViewData>> toReceive;
    // The rows are gathered before the first await, because a push can replace Rows() while
    // requests run. One friend can be in both lists.
    for (const auto& row : Rows()) {
        if (!row->sent) toSend.push_back(row);
        if (row->hasReceived) toReceive.push_back(row);
    }
    // One request at a time: each answer is awaited before the next goes out, and all sending
    // comes before collecting.
    for (const auto& row : toSend) co_await Send(row);
    for (const auto& row : toReceive) co_await Receive(row);
    if (auto* quests = QuestManager::TryInstance())
        quests->UpdateQuestProgress("SendFriendPoint", 1);
    ToastMessageController::ShowMiddle(ScreenTexts::Tr("STRING_GIFT_EXCHANGE_SUCCESS"));
    Refresh();
}

Engine::Task<> FriendScene::OnTapFight(std::shared_ptr<FriendItemView::ViewData> row) {
    SceneManager& screens = SceneManager::Instance();
    // While the arena is locked, the tap explains how to unlock it and asks the server for
    // nothing.
    if (!Utilities::CheckUnlockFeature("arena")) {
        auto info = std::make_shared<PopupInfoUnlock::PopupInfoUnlockData>();
        info->Title = ScreenTexts::Tr("STRING_ARENA");
        info->Content = ScreenTexts::Tr("STRING_CONTENT_ARENA");
        info->Require = ProfileRules::UnlockRequire("arena");
        co_await screens.Popup(std::string(PopupInfoUnlock::kScene), info);
        co_return;
    }
    auto& box = OverlayMessageBox::Instance();
    const std::string key = box.ShowLoadingReturnSession();
    std::optional<FriendFormationResponse> formation;
    try {
        // Keeps the loading overlay up for at least 200 ms, so a quick answer does not make it
        // flash.
        auto minimum = MinimumTime(FriendManager::kMinimumRefreshMs);
        formation = co_await FriendManager::Instance().FriendFormation({.friendId = row->playerId});
        co_await std::move(minimum);
    } catch (...) {
        // The overlay has to go on this path too, or it would stay over the screen; the exception
        // then goes on to the caller.
        box.HideLoadingPopup(BlockKey(key));
        throw;
    }
    box.HideLoadingPopup(BlockKey(key));
    // The service has already dealt with the error message, so there is nothing left to say here.
    if (!formation) co_return;
    // The formation's picture, name and id are set from the tapped row, so the lobby shows the
    // same player as the list.
    formation->avatarId = row->avatarId;
    formation->nickName = row->userName;
    formation->userId = row->playerId;
    auto lobby = std::make_shared<LobbyViewData>(BattleState::Friend);
    lobby->friendPvpData = std::move(*formation);
    // The friend's data travels to the lobby in this view data, so it has to be complete before
    // the view is opened.
    co_await screens.AsyncView(std::string(kLobbyBattleScene), true, lobby);
}

void FriendScene::OnTapInfo() {
    const FriendConstant& limits = FriendManager::Constants();
    auto info = std::make_shared<PopupInfoData>();
    info->contentLocalizedKey = "POPUP_FRIEND_INFO";
    info->paramaters = {std::to_string(limits.maxFriend), std::to_string(limits.maxDailyPoint),
                        std::to_string(limits.maxDailySent)};
    (void)SceneManager::Instance().Popup(std::string(InfoScene::kScene), info);
}

// The popup gets the current order to highlight and a callback for the choice. The callback holds
// the screen by plain pointer, so the screen must exist as long as the popup can call it.
void FriendScene::OnTapSort() {
    auto data = std::make_shared<PopupFriendSelectSorter::ViewData>();
    data->currentSorter = CurrentSorter();
    data->onSelect = [this](int key) { OnTapSelectSoter(key); };
    (void)SceneManager::Instance().Popup(std::string(PopupFriendSelectSorter::kScene), data);
}

void FriendScene::OnTapSelectSoter(int key) {
    if (!internalData) internalData.emplace();
    internalData->currentSorter = key;
    // OnActive of a newly made screen reads this value back. The redraw below only sorts the rows
    // already loaded.
    LocalSaveSupport::SetIntData(LocalSaveKey::FriendSorter, key);
    Refresh();
}

void FriendScene::OnTapSetting() {
    auto data = std::make_shared<PopupFriendSetting::ViewData>();
    data->tabType = PopupFriendSetting::TabType::Request;
    (void)SceneManager::Instance().Popup(std::string(PopupFriendSetting::kScene), data);
}

// ---- Sorter popup ----

void PopupFriendSelectSorter::OnAwake() {
    Controller::OnAwake();
    // One table links each sort key to its button and serves both the wiring here and the
    // highlight in Redraw, so a new order needs an entry here and a branch in Sorted.
    dictButton = {{FriendRules::kSortStatus, statusButton.Ptr().get()},
                  {FriendRules::kSortName, nameButton.Ptr().get()},
                  {FriendRules::kSortPower, powerButton.Ptr().get()}};
    for (const auto& [key, button] : dictButton) {
        const int chosen = key;
        button->onClick = [this, chosen] { OnTapSorter(chosen); };
    }
}

void PopupFriendSelectSorter::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Data of another type gives null, and then OnTapSorter ignores the taps.
    viewData = std::dynamic_pointer_cast<ViewData>(data);
    Redraw();
    IsAsyncComplete = true;
}

void PopupFriendSelectSorter::Redraw() {
    const int current = Current();
    // The chosen order is the highlighted (hover) button, the others the normal ones.
    for (const auto& [key, button] : dictButton)
        button->SetStyle(key == current ? "primary" : "secondary");
}

// The screen is told first, so the list behind is already sorted when the highlight moves. The
// popup stays open and another order can be tried.
void PopupFriendSelectSorter::OnTapSorter(int key) {
    if (!viewData) return;
    if (viewData->onSelect) viewData->onSelect(key);
    // Has to change before Redraw, so that the highlight follows the new choice.
    viewData->currentSorter = key;
    Redraw();
}

}  // namespace Velkar
