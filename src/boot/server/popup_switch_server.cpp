/*
 * Lets the player move to another server from a popup. Opening the popup requests the server list
 * and hands it to the panel, which fills a row of areas and selects one of them. Selecting an
 * area, by tap or from code, calls back into the panel, which fills the server cells below and
 * resizes itself. Tapping a cell asks for confirmation, requests the change and, if no error comes
 * back, restarts under the returned account. Area items and server cells are kept and refilled
 * between lists, so each fill has to overwrite what the last one left.
 */
#include "boot/server/popup_switch_server.h"

#include <algorithm>

#include "boot/boot_services.h"
#include "boot/startup/boot_server_ui.h"
#include "core/state/game_data.h"
#include "engine/task/loop.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/fitting/fitted_height.h"

namespace Velkar {
namespace {

// The error box restarts the client for this code without a text of its own.
constexpr int kRestartHttpCode = 403;

// Divides as a double, so fractions survive: 1500 ms gives 1.5 seconds.
double RealSeconds() {
    return Engine::Loop::Current().Time().RealTimeMs() / 1000.0;
}

}  // namespace

// ---- Area item ------------------------------------------------------------------------------

void UIAreaItem::OnAwake() {
    btnArea->onClick = Call(&UIAreaItem::AreaServerClick);
}

void UIAreaItem::OnEnable() {
    // Translated again, so a language change shows.
    if (!key.empty()) txtArenaName->SetText(Tr(key));
}

void UIAreaItem::OnInit(const AreaServer& area, std::function<void(UIAreaItem*)> callback) {
    data = area;
    key = area.areaName;
    txtArenaName->SetText(Tr(key));
    onClick = std::move(callback);
    // The item may be a reused one that was selected in the previous list, so it starts
    // unselected.
    ResetSprite();
}

void UIAreaItem::AreaServerClick() {
    // The callback runs first because the panel answers it by resetting every area item, this one
    // included. Marking the item before the call would lose the mark at once.
    if (onClick) onClick(this);
    selected = true;
    nomalSprite->SetActive(false);
    spriteActive->SetActive(true);
}

void UIAreaItem::ResetSprite() {
    selected = false;
    nomalSprite->SetActive(true);
    spriteActive->SetActive(false);
}

// ---- Server item ----------------------------------------------------------------------------

void ServerSlotItem::OnAwake() {
    selectButton->onClick = Call(&ServerSlotItem::OnServerClick);
}

void ServerSlotItem::OnEnable() {
    // The key is empty until SetData has run, so a fresh clone enabled before that keeps its label
    // untouched.
    if (!key.empty()) serverIdText->SetText(Engine::FormatText(Tr("S_SERVER_ID"), key));
}

void ServerSlotItem::OnInit(const ServerUnit& server,
                            std::function<void(ServerSlotItem*)> callback) {
    onClick = std::move(callback);
    SetData(server);
    objectNew->SetActive(server.isNew);
}

// Refills every part of the cell that depends on the player. The unnamed flag is ignored.
void ServerSlotItem::SetData(const ServerUnit& server, bool) {
    data = server;
    key = std::to_string(server.serverId);
    serverIdText->SetText(Engine::FormatText(Tr("S_SERVER_ID"), key));
    // The cell shows no status mark and no mark of the server being played: the marks stay
    // as the layout has them, hidden, for a flow that would call SetStatusServer.
    const auto& player = server.userLoginInfo;
    // A server without a character needs both the avatar hidden and the name cleared, since a
    // reused cell may still show those of another server.
    if (!player || player->avatarId.empty()) {
        avatarRoot->SetActive(false);
        userNameText->SetText("");
        return;
    }
    avatarRoot->SetActive(true);
    if (auto avatar = avatarRoot->GetInChildren<AvatarUi>()) {
        avatar->SetData(player->avatarId, player->level, player->frameId);
    }
    userNameText->SetText(player->name);
}

// Shows one child of objStatus by its position and hides the others. FULL gives 1, so the second
// child is shown; any status other than GOOD or FULL gives 2, the third.
void ServerSlotItem::SetStatusServer(ChooseServerStatus status) {
    const int shown = status == ChooseServerStatus::GOOD   ? 0
                      : status == ChooseServerStatus::FULL ? 1
                                                           : 2;
    int mark = 0;
    for (const auto& child : objStatus->Children()) child->SetActive(mark++ == shown);
}

void ServerSlotItem::OnServerClick() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    if (onClick) onClick(this);
}

// ---- List panel -----------------------------------------------------------------------------

void PNChooseServer::InitData(const ChooseServerData& list) {
    // The panel keeps its own copy, so the caller's list may go away after the call.
    choooseServerData = list;
    // objArea and objRoom are the templates that get cloned, so they stay hidden themselves and
    // each clone is activated explicitly.
    objArea->GetNode()->SetActive(false);
    objRoom->GetNode()->SetActive(false);
    for (std::size_t i = 0; i < choooseServerData.listServer.size(); ++i) {
        if (i >= listItem.size()) {
            auto node = Engine::Instantiate(objArea->NodePtr(), rootArea.Ptr());
            listItem.push_back(node->Get<UIAreaItem>());
        }
        listItem[i]->GetNode()->SetActive(true);
        listItem[i]->OnInit(choooseServerData.listServer[i],
                            [this](UIAreaItem* item) { OnArenaClick(item); });
    }
    // Items beyond the new list are hidden, not destroyed. With three items and a list of two
    // areas, the third is hidden and waits for a longer list.
    for (std::size_t i = choooseServerData.listServer.size(); i < listItem.size(); ++i) {
        listItem[i]->GetNode()->SetActive(false);
    }
    // Both sizes are checked because listItem can be longer than the list, and a leftover hidden
    // item must not be selected. The click then takes the same path as a tap and loads the
    // servers.
    if (currentArea >= 0 && static_cast<std::size_t>(currentArea) < listItem.size() &&
        static_cast<std::size_t>(currentArea) < choooseServerData.listServer.size()) {
        listItem[static_cast<std::size_t>(currentArea)]->AreaServerClick();
    }
}

void PNChooseServer::OnArenaClick(UIAreaItem* item) {
    for (const auto& area : listItem) area->ResetSprite();
    OnLoadRoom(item->Data());
}

void PNChooseServer::OnLoadRoom(const AreaServer& area) {
    // Hides every cell first, so that only those filled for this area become visible again.
    for (const auto& server : listServerItems) server->GetNode()->SetActive(false);
    const auto callback = [this](ServerSlotItem* item) { OnserverItemClick(item); };
    if (listServerItems.size() < area.listServer.size()) {
        for (const ServerUnit& server : area.listServer) {
            auto node = Engine::Instantiate(objRoom->NodePtr(), rootRoom.Ptr());
            node->SetName("server" + std::to_string(server.serverId));
            node->SetActive(true);
            auto item = node->Get<ServerSlotItem>();
            item->OnInit(server, callback);
            listServerItems.push_back(item);
        }
    } else {
        for (std::size_t i = 0; i < area.listServer.size(); ++i) {
            // The node is renamed too, as the reused cell now stands for a different server.
            listServerItems[i]->GetNode()->SetName("server" +
                                                   std::to_string(area.listServer[i].serverId));
            listServerItems[i]->GetNode()->SetActive(true);
            listServerItems[i]->OnInit(area.listServer[i], callback);
        }
    }
    FitToServers(area.listServer.size());
}

void PNChooseServer::FitToServers(std::size_t count) {
    // The popup is as tall as the area's servers, up to a few rows; more scroll.
    const RowsFit fit{.rowHeight = kServerRowHeight,
                      .gap = kServerGap,
                      .chrome = kAreaRowHeight + kListGap,
                      .most = kRowsShown};
    // The fixed part of the height is the area row plus its gap, 104 + 24 = 128, and at most five
    // server rows are asked for.
    FittedHeight::SetLayoutHeight(*GetNode(), fit.Height(static_cast<int>(count)));
}

void PNChooseServer::OnserverItemClick(ServerSlotItem* item) {
    const User* save = GameData::TrySave();
    // Tapping the server the save is already on does nothing. Without a save, any server goes on
    // to the question.
    if (save && item->Data().serverId == save->serverId) return;
    OnConfirmClickedAsync(item->Data());
}

// Takes the server by value: the coroutine outlives the tap, and the cell may be refilled while
// the question is open.
Engine::Task<> PNChooseServer::OnConfirmClickedAsync(ServerUnit server) {
    auto ask = std::make_shared<PopupMessage::MessageData>();
    ask->Title = "STRING_NOTICE";
    ask->Message = Engine::FormatText(Tr("STRING_POPUP_CONTENT_CHANGE_SERVER"), server.serverId);
    // The message is already translated and formatted, while the title and buttons are given as
    // text keys.
    ask->MessageIsNotLocalization = true;
    ask->Yes = "STRING_CONFIRMATION";
    ask->No = "STRING_CANCEL";
    ask->template_ = 1;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), ask);
    // No answer at all counts as a refusal.
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    auto& manager = ServerManager::Instance();
    const std::optional<SwitchServerResponse> result =
        co_await manager.ChangeServer(std::move(server));
    // An answer that did not read has shown the network box; the player stays where they are.
    if (!result) co_return;
    if (result->error.empty()) {
        // The new account id is stored before the account change starts.
        manager.SetAccountID(result->accountId);
        // The restart unloads this popup; it runs on the server service.
        (void)manager.ChangeAccount();
        co_return;
    }
    co_await manager.ShowErrorBox(kRestartHttpCode, result->status, result->error);
}

// Sorts in place within each area; the areas keep their order.
void PNChooseServer::SortServers(ChooseServerData& list) {
    for (AreaServer& area : list.listServer) {
        std::sort(area.listServer.begin(), area.listServer.end(),
                  [](const ServerUnit& a, const ServerUnit& b) {
                      // No character counts as level -1, so even a level 0 character comes before
                      // it. Levels 12, none and 0 end up as 12, 0, none. Equal levels put the
                      // higher id first, and isNew decides only when the ids match as well.
                      const int la = a.userLoginInfo ? a.userLoginInfo->level : -1;
                      const int lb = b.userLoginInfo ? b.userLoginInfo->level : -1;
                      if (la != lb) return la > lb;
                      if (a.serverId != b.serverId) return a.serverId > b.serverId;
                      return !a.isNew && b.isNew;
                  });
    }
}

// ---- Popup ----------------------------------------------------------------------------------

void PopupSwitchServerScene::OnAwake() {
    // The button shares the back key's path, so both are held to the same serverState check.
    closeButton->onClick = Call(&PopupSwitchServerScene::OnKeyBack);
}

void PopupSwitchServerScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    // Not awaited, so IsAsyncComplete is already true while the list is still loading.
    LoadDataserver();
}

void PopupSwitchServerScene::OnKeyBack() {
    if (serverState == 0) Controller::OnKeyBack();
}

Engine::Task<> PopupSwitchServerScene::LoadDataserver() {
    // The initial time is the lowest double, so the first call always passes. After a load at
    // 10.0, a call at 10.4 returns here and one at 11.0 loads again.
    if (RealSeconds() - lastTimeLoadServer < kReloadGapSeconds) co_return;
    auto& manager = ServerManager::Instance();
    RequestGetLinkLogin request{.accountId = manager.GetAccountID(),
                                .deviceId = BootServices::Current().deviceId,
                                .marketplaceId = manager.GetMarketID()};
    const std::optional<ChooseServerData> list = co_await manager.GetListServer(std::move(request));
    // An answer that did not read has shown the network box; the panel keeps what it showed.
    if (!list) co_return;
    if (!list->error.empty()) {
        co_await manager.ShowErrorBox(kRestartHttpCode, list->status, list->error);
        co_return;
    }
    // Stamped only after a usable answer, so a failed load can be retried without waiting out the
    // gap.
    lastTimeLoadServer = RealSeconds();
    pnChooseServer->InitData(*list);
}

}  // namespace Velkar
