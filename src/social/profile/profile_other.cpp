// Another player's profile: add friend, unfriend and block through the friend service, and the
// guild member management for leaders and elders, which the guild carries out.
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/popups/popup_message.h"
#include "social/avatar/profile_scene.h"
#include "social/friends/friend_manager.h"

namespace Velkar {
namespace {

// Callers create it before their request and await it after, so the loading overlay is not taken
// down until the request and this delay are both over.
Engine::Task<> MinimumTime(double ms) {
    co_await Engine::Delay(ms);
}

// A null row from the lookup counts as not listed, in which case the calling flow goes on to its
// next check or step.
bool Holds(const std::optional<FriendRows>& list, const std::string& userId) {
    return FriendRules::FindUser(list, userId) != nullptr;
}

}  // namespace

Engine::Task<> ProfileScene::ShowNameInUse() {
    co_await OverlayMessageBox::Instance().ShowPopupNameInUse();
}

// The key is taken by value, so the coroutine frame owns it for as long as the popup is open.
// Callers await this before they return, which keeps their flow running until the popup call
// finishes.
Engine::Task<> ProfileScene::ShowInfo(std::string messageKey) {
    auto data = std::make_shared<PopupMessage::MessageData>();
    data->Title = "STRING_NOTICE";
    data->Message = std::move(messageKey);
    data->Yes = "STRING_OK";
    data->No = "";
    co_await SceneManager::Instance().Popup(std::string(PopupMessage::kScene), data);
}

Engine::Task<bool> ProfileScene::Confirm(std::string title, std::string message) {
    auto data = std::make_shared<PopupMessage::MessageData>();
    data->Title = std::move(title);
    data->Message = std::move(message);
    data->Yes = "STRING_CONFIRMATION";
    data->No = "STRING_CANCEL";
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), data);
    // A popup that returns no answer counts as a refusal, the same as any result other than YES.
    co_return answer && answer->Result == ReturnedData::YES;
}

Engine::Task<> ProfileScene::OnTapAddFriend() {
    if (!viewData) co_return;
    FriendManager& friends = FriendManager::Instance();
    // Copied before the first wait, so the three checks and the request name the same player even
    // if OnActive replaces viewData in the meantime.
    const std::string player = viewData->playerId;
    // The first list that holds the player decides the notice: friends, then blocked, then
    // requests already made. Each match ends the flow before the loading overlay is started, so no
    // request goes out.
    if (Holds(co_await friends.FriendList(), player)) {
        co_await ShowInfo("STRING_FRIEND_ADD_ALLREADY");
        co_return;
    }
    if (Holds(co_await friends.FriendBlock(), player)) {
        co_await ShowInfo("STRING_FRIEND_IN_BLOCK_LIST");
        co_return;
    }
    if (Holds(co_await friends.FriendAdd(), player)) {
        co_await ShowInfo("STRING_FRIEND_REQUEST_ALLREADY");
        co_return;
    }
    LoadingSession loading;
    auto minimum = MinimumTime(FriendManager::kMinimumRefreshMs);
    const auto data = co_await friends.AddFriend({.userId = player});
    // A request that returns sooner than kMinimumRefreshMs still waits here for the remainder, and
    // the overlay is ended after that.
    co_await std::move(minimum);
    loading.End();
    // Without returned data the labels and buttons stay as they were.
    if (data) ShowData();
}

Engine::Task<> ProfileScene::OnTapUnFriend() {
    if (!viewData) co_return;
    // Asked before the loading session begins, so a refusal leaves with no overlay shown and
    // nothing sent.
    if (!co_await Confirm("STRING_TITLE_UNFRIEND", "STRING_SURE_UNFRIEND")) co_return;
    LoadingSession loading;
    auto minimum = MinimumTime(FriendManager::kMinimumRefreshMs);
    const auto data =
        co_await FriendManager::Instance().UnFriend({.userIds = {viewData->playerId}});
    co_await std::move(minimum);
    loading.End();
    if (data) ShowData();
}

Engine::Task<> ProfileScene::OnTapBlockFriend() {
    if (!viewData) co_return;
    FriendManager& friends = FriendManager::Instance();
    const std::string player = viewData->playerId;
    // Checked ahead of the question, so the user is not asked to confirm a block that is already
    // in place.
    if (Holds(co_await friends.FriendBlock(), player)) {
        co_await ShowInfo("STRING_FRIEND_IN_BLOCK_LIST");
        co_return;
    }
    if (!co_await Confirm("STRING_TITLE_BLOCK", "STRING_SURE_BLOCK")) co_return;
    // Another screen may have blocked the player while the question was open.
    if (Holds(co_await friends.FriendBlock(), player)) {
        co_await ShowInfo("STRING_FRIEND_IN_BLOCK_LIST");
        co_return;
    }
    LoadingSession loading;
    auto minimum = MinimumTime(FriendManager::kMinimumRefreshMs);
    (void)co_await friends.Block({.userId = player});
    co_await std::move(minimum);
    loading.End();
    // Redrawn whatever Block returned, since its result is dropped; adding and unfriending redraw
    // only when data came back.
    ShowData();
}

Engine::Task<> ProfileScene::OnTapManagerMemberButton() {
    // manageGuildMember is a callable supplied from outside this method; while it is empty the tap
    // does nothing.
    if (!viewData || !manageGuildMember) co_return;
    co_await RunGuildFlow(manageGuildMember(Self<ProfileScene>()));
}

Engine::Task<> ProfileScene::RefreshAsync() {
    if (!viewData || !refreshGuildMember) co_return;
    co_await RunGuildFlow(refreshGuildMember(Self<ProfileScene>()));
}

// Awaits a guild flow while a destroy hook holds a copy of its task and can cancel it. The hook
// lives exactly as long as the wait: it is removed on normal completion and on an exception, which
// is passed on to the caller.
Engine::Task<> ProfileScene::RunGuildFlow(Engine::Task<> flow) {
    // The guild's flow stops with this screen, as the screen's own flows do.
    const HookId stop = AddDestroyHook([flow] { flow.Cancel(); });
    try {
        co_await flow;
    } catch (...) {
        // Without this removal a failed flow would leave its hook, and the task copy inside it,
        // registered on the screen.
        RemoveDestroyHook(stop);
        throw;
    }
    RemoveDestroyHook(stop);
}

Engine::Rect ProfileScene::ManageMemberButtonRect() const {
    return manageMemberButton->GetNode()->Get<Engine::RectTransform>()->WorldRect();
}

}  // namespace Velkar
