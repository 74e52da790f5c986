// Another player's profile: add friend, unfriend and block through the friend service, and the
// guild member management for leaders and elders.
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/popups/popup_message.h"
#include "social/avatar/profile_scene.h"
#include "social/friends/friend_manager.h"

namespace Velkar {
namespace {

Engine::Task<> MinimumTime(double ms) {
    co_await Engine::Delay(ms);
}

// The loading overlay of one request, taken down on every way out.
class LoadingShown {
public:
    LoadingShown() {
        if (auto* box = OverlayMessageBox::TryInstance()) key = box->ShowLoadingReturnSession();
    }
    ~LoadingShown() { Hide(); }
    LoadingShown(const LoadingShown&) = delete;
    LoadingShown& operator=(const LoadingShown&) = delete;
    void Hide() {
        if (key.empty()) return;
        if (auto* box = OverlayMessageBox::TryInstance()) box->HideLoadingPopup(BlockKey(key));
        key.clear();
    }

private:
    std::string key;
};

bool Holds(const std::optional<FriendRows>& list, const std::string& userId) {
    return FriendRules::FindUser(list, userId) != nullptr;
}

}  // namespace

Engine::Task<> ProfileScene::ShowNameInUse() {
    co_await OverlayMessageBox::Instance().ShowPopupNameInUse();
}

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
    co_return answer && answer->Result == ReturnedData::YES;
}

Engine::Task<> ProfileScene::OnTapAddFriend() {
    if (!viewData) co_return;
    FriendManager& friends = FriendManager::Instance();
    const std::string player = viewData->playerId;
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
    LoadingShown loading;
    auto minimum = MinimumTime(FriendManager::kMinimumRefreshMs);
    const auto data = co_await friends.AddFriend({.userId = player});
    co_await std::move(minimum);
    loading.Hide();
    if (data) ShowData();
}

Engine::Task<> ProfileScene::OnTapUnFriend() {
    if (!viewData) co_return;
    if (!co_await Confirm("STRING_TITLE_UNFRIEND", "STRING_SURE_UNFRIEND")) co_return;
    LoadingShown loading;
    auto minimum = MinimumTime(FriendManager::kMinimumRefreshMs);
    const auto data =
        co_await FriendManager::Instance().UnFriend({.userIds = {viewData->playerId}});
    co_await std::move(minimum);
    loading.Hide();
    if (data) ShowData();
}

Engine::Task<> ProfileScene::OnTapBlockFriend() {
    if (!viewData) co_return;
    FriendManager& friends = FriendManager::Instance();
    const std::string player = viewData->playerId;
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
    LoadingShown loading;
    auto minimum = MinimumTime(FriendManager::kMinimumRefreshMs);
    (void)co_await friends.Block({.userId = player});
    co_await std::move(minimum);
    loading.Hide();
    ShowData();
}

Engine::Task<> ProfileScene::OnTapManagerMemberButton() {
    // The member popup and the role and removal requests belong to the guild's screens.
    Pending("guild", "open the member popup and change or remove the shown member");
    co_return;
}

Engine::Task<> ProfileScene::RefreshAsync() {
    // The guild's info and applications are the guild service's to fetch.
    Pending("guild", "refresh the guild info and applications for a member's profile");
    co_return;
}

}  // namespace Velkar
