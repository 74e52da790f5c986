// Another player's profile: add friend, unfriend and block through the friend service, and the
// guild member management for leaders and elders.
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "guild/guild_utilitites.h"
#include "guild/manage/popup_guild_manage_menu.h"
#include "guild/service/guild_manager.h"
#include "guild/service/guild_screen_data.h"
#include "records/core/user.h"
#include "records/guild/guild_core_wire.h"
#include "records/guild/guild_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/popups/popup_message.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "social/avatar/profile_scene.h"
#include "social/friends/friend_manager.h"

namespace Velkar {
namespace {

// The member popup stands a little above the button that opened it.
constexpr float kManagePopupLift = 100;

std::string RoleName(PopupGuildManageMember::TargetType target) {
    switch (target) {
        case PopupGuildManageMember::TargetType::Leader:
            return "Leader";
        case PopupGuildManageMember::TargetType::Elder:
            return "Elder";
        case PopupGuildManageMember::TargetType::Member:
            break;
    }
    return "Member";
}

Engine::Task<> MinimumTime(double ms) {
    co_await Engine::Delay(ms);
}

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
    LoadingSession loading;
    auto minimum = MinimumTime(FriendManager::kMinimumRefreshMs);
    const auto data = co_await friends.AddFriend({.userId = player});
    co_await std::move(minimum);
    loading.End();
    if (data) ShowData();
}

Engine::Task<> ProfileScene::OnTapUnFriend() {
    if (!viewData) co_return;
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
    ShowData();
}

Engine::Task<> ProfileScene::OnTapManagerMemberButton() {
    if (!viewData) co_return;
    auto open = std::make_shared<PopupGuildManageMember::ViewData>();
    const Engine::Rect rect =
        manageMemberButton->GetNode()->Get<Engine::RectTransform>()->WorldRect();
    open->position = {rect.x + rect.width / 2, rect.y + rect.height / 2 + kManagePopupLift, 0};
    open->currentRole = viewData->myRole;
    open->enemyRole = viewData->guildRole;
    open->playerName = viewData->playerName;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupGuildManageMember::kScene), open);
    const auto chosen = std::dynamic_pointer_cast<PopupGuildManageMember::ReturnData>(answer);
    if (!chosen || IsDestroyed()) co_return;
    GuildManager& guild = GuildManager::Instance();
    if (chosen->Result == ReturnedData::YES) {
        const std::string role = RoleName(chosen->targetReturned);
        std::optional<GuildStatusResponse> changed;
        {
            LoadingSession loading;
            changed =
                co_await guild.ChangeGuildMemberRole({.userId = viewData->playerId, .role = role});
        }
        if (!changed) co_return;
        if (!GuildUtilitites::IsSuccessStatus(changed->status)) {
            co_await GuildUtilitites::HandleGuildResponseStatus(changed->status);
            co_return;
        }
        viewData->guildRole = role;
        // Handing the lead over makes the viewer a plain member.
        if (role == "Leader") viewData->myRole = "Member";
        ShowData();
    } else if (chosen->Result == PopupGuildManageMember::REMOVE) {
        std::optional<GuildStatusResponse> removed;
        {
            LoadingSession loading;
            removed = co_await guild.RemoveGuildMember({.userId = viewData->playerId});
        }
        if (!removed) co_return;
        if (!GuildUtilitites::IsSuccessStatus(removed->status)) {
            co_await GuildUtilitites::HandleGuildResponseStatus(removed->status);
            co_return;
        }
        internalData.profileView = true;
        ShowData();
        if (guild.MyGuildInfo()) {
            if (auto event = guild.PrepareGuildInfoAnalytic()) {
                const User* save = GameData::TrySave();
                event->guild_members_kicked =
                    (save ? save->name : std::string()) + "_kick_" + viewData->playerName;
                AnalyticManager::LogEvent(*event);
            }
        }
    }
}

Engine::Task<> ProfileScene::RefreshAsync() {
    if (!viewData) co_return;
    GuildManager& guild = GuildManager::Instance();
    std::shared_ptr<GuildInfoSceneData> info;
    {
        LoadingSession loading;
        // The refresh raises change events itself; they start no second one.
        BUSY_HANDLE = "INFO";
        const GuildData* saved = guild.data();
        try {
            info = co_await guild.GuildInfo(saved ? saved->guildId : std::string(), false);
            (void)co_await guild.Applications(false);
        } catch (...) {
            BUSY_HANDLE.clear();
            throw;
        }
        BUSY_HANDLE.clear();
    }
    if (!info || IsDestroyed()) co_return;
    if (!GuildUtilitites::IsSuccessStatus(info->status)) {
        co_await GuildUtilitites::HandleGuildResponseStatus(info->status);
        co_return;
    }
    const auto mine = guild.MyInfo();
    const auto shown = guild.MemberInfo(viewData->playerId);
    const std::string myRole = mine ? mine->role : std::string("Member");
    if (!internalData.profileView) {
        if (shown) {
            viewData->myRole = myRole;
            viewData->guildRole = shown->role;
        } else {
            // Removed, gone, or an applicant who was not taken: no member any more.
            SceneManager::Instance().Close(PopupGuildManageMember::kScene);
            viewData->profileView = true;
        }
        ExportInternalData();
        ShowData();
    } else if (shown) {
        viewData->myRole = myRole;
        viewData->guildRole = shown->role;
        ExportInternalData();
        ShowData();
    }
}

}  // namespace Velkar
