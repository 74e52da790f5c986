/*
 * Runs the member popup on a profile and carries out the role change or removal picked there, then
 * brings the profile's view data in line with the result. Each coroutine takes the scene as a
 * shared pointer, which keeps the object in memory across awaits, though the scene itself may be
 * destroyed meanwhile. Server calls go through GuildManager under a LoadingSession, and a missing
 * answer ends the action quietly while a refused status goes to GuildUtilitites. After its own
 * request ManageMember edits the shown roles directly, whereas Refresh takes them from the newly
 * fetched guild record.
 */
#include "guild/manage/profile_member_actions.h"

#include <optional>
#include <string>

#include "core/state/game_data.h"
#include "guild/guild_utilitites.h"
#include "guild/manage/popup_guild_manage_menu.h"
#include "guild/service/guild_manager.h"
#include "guild/service/guild_screen_data.h"
#include "records/core/user.h"
#include "records/guild/guild_core_wire.h"
#include "records/guild/guild_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "social/avatar/profile_scene.h"

namespace Velkar::ProfileMemberActions {
namespace {

// The member popup stands a little above the button that opened it.
constexpr float kManagePopupLift = 100;

// The result is both sent to the guild service and stored as the shown role, so the spelling
// matters: ManageMember compares it with "Leader". Member leaves the switch by break, so a value
// outside the listed cases also ends as "Member".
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

}  // namespace

Engine::Task<> ManageMember(std::shared_ptr<ProfileScene> scene) {
    if (!scene->View()) co_return;
    auto open = std::make_shared<PopupGuildManageMember::ViewData>();
    const Engine::Rect rect = scene->ManageMemberButtonRect();
    // Centre of the button, raised by the lift. A button at x 40, y 300 that is 120 wide and 60
    // high puts the popup at (100, 430, 0).
    open->position = {rect.x + rect.width / 2, rect.y + rect.height / 2 + kManagePopupLift, 0};
    open->currentRole = scene->View()->myRole;
    open->enemyRole = scene->View()->guildRole;
    open->playerName = scene->View()->playerName;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupGuildManageMember::kScene), open);
    const auto chosen = std::dynamic_pointer_cast<PopupGuildManageMember::ReturnData>(answer);
    // The cast gives null when there was no answer or one of another type. The scene is tested
    // here because it may have been destroyed while the popup was open.
    if (!chosen || scene->IsDestroyed()) co_return;
    GuildManager& guild = GuildManager::Instance();
    if (chosen->Result == ReturnedData::YES) {
        const std::string role = RoleName(chosen->targetReturned);
        // Declared outside the inner block so that the answer outlives the LoadingSession, which
        // ends with that block before a refusal is shown.
        std::optional<GuildStatusResponse> changed;
        {
            LoadingSession loading;
            changed = co_await guild.ChangeGuildMemberRole(
                {.userId = scene->View()->playerId, .role = role});
        }
        if (!changed) co_return;
        if (!GuildUtilitites::IsSuccessStatus(changed->status)) {
            co_await GuildUtilitites::HandleGuildResponseStatus(changed->status);
            co_return;
        }
        scene->View()->guildRole = role;
        // Handing the lead over makes the viewer a plain member.
        if (role == "Leader") scene->View()->myRole = "Member";
        scene->ShowData();
    } else if (chosen->Result == PopupGuildManageMember::REMOVE) {
        std::optional<GuildStatusResponse> removed;
        {
            LoadingSession loading;
            removed = co_await guild.RemoveGuildMember({.userId = scene->View()->playerId});
        }
        if (!removed) co_return;
        if (!GuildUtilitites::IsSuccessStatus(removed->status)) {
            co_await GuildUtilitites::HandleGuildResponseStatus(removed->status);
            co_return;
        }
        // The removed member no longer has a guild role to show, so the view is turned into a
        // plain profile before it is drawn again.
        scene->ShowAsPlainProfile();
        scene->ShowData();
        if (guild.MyGuildInfo()) {
            if (auto event = guild.PrepareGuildInfoAnalytic()) {
                // Without a save the first name is left empty: "Ann" removing "Bob" gives
                // "Ann_kick_Bob", and with no save it is "_kick_Bob".
                const User* save = GameData::TrySave();
                event->guild_members_kicked =
                    (save ? save->name : std::string()) + "_kick_" + scene->View()->playerName;
                AnalyticManager::LogEvent(*event);
            }
        }
    }
}

Engine::Task<> Refresh(std::shared_ptr<ProfileScene> scene) {
    if (!scene->View()) co_return;
    GuildManager& guild = GuildManager::Instance();
    std::shared_ptr<GuildInfoSceneData> info;
    {
        LoadingSession loading;
        // The refresh raises change events itself; they start no second one.
        scene->BUSY_HANDLE = "INFO";
        // May be null when no guild data is held; the request then goes out with an empty guild
        // id.
        const GuildData* saved = guild.data();
        try {
            info = co_await guild.GuildInfo(saved ? saved->guildId : std::string(), false);
            (void)co_await guild.Applications(false);
        } catch (...) {
            // Cleared on the failure path as well, since a handle left at "INFO" would outlive
            // this refresh. The exception then goes on to the caller.
            scene->BUSY_HANDLE.clear();
            throw;
        }
        scene->BUSY_HANDLE.clear();
    }
    if (!info || scene->IsDestroyed()) co_return;
    if (!GuildUtilitites::IsSuccessStatus(info->status)) {
        co_await GuildUtilitites::HandleGuildResponseStatus(info->status);
        co_return;
    }
    // Looked up after the fetch so that both roles come from the new record. If the player's own
    // entry is missing, the role falls back to "Member".
    const auto mine = guild.MyInfo();
    const auto shown = guild.MemberInfo(scene->View()->playerId);
    const std::string myRole = mine ? mine->role : std::string("Member");
    // A profile shown as a guild member either takes the new roles or turns plain. One that is
    // already plain takes the roles if the member is found, but keeps profileView set; if not
    // found, it is left untouched.
    if (!scene->Internal().profileView) {
        if (shown) {
            scene->View()->myRole = myRole;
            scene->View()->guildRole = shown->role;
        } else {
            // Removed, gone, or an applicant who was not taken: no member any more.
            SceneManager::Instance().Close(PopupGuildManageMember::kScene);
            scene->View()->profileView = true;
        }
        scene->ExportInternalData();
        scene->ShowData();
    } else if (shown) {
        scene->View()->myRole = myRole;
        scene->View()->guildRole = shown->role;
        scene->ExportInternalData();
        scene->ShowData();
    }
}

// Uses TryInstance, so a name change with no guild manager present does nothing.
void NameChanged() {
    if (auto* guild = GuildManager::TryInstance()) guild->Change("INFO");
}

std::string OwnGuildName() {
    const auto* guild = GuildManager::TryInstance();
    return guild && guild->InGuild() ? guild->GetName() : std::string();
}

}  // namespace Velkar::ProfileMemberActions
