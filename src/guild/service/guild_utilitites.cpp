// The screen helpers of GuildUtilitites; its skill rules are in guild/skills/.
#include "guild/guild_utilitites.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/local/local_save_support.h"
#include "core/progress/training_pages.h"
#include "core/state/game_data.h"
#include "engine/text/letter_case.h"
#include "guild/service/guild_manager.h"
#include "records/guild/guild_activity_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "social/profile/guild_profile_view.h"

namespace Velkar {

namespace {

// Turns guild answer statuses into notices, finds and closes guild screens on the scene manager's
// stack, builds localized labels and decides the guild's red dots. Two fixed name lists drive much
// of it: the scene list serves both the in-guild test and the closing of screens, and the success
// list decides which answers GuildManager's cached listings keep. The level dot compares the
// cached guild with a level in the local save, so it goes out once SaveReddotLevel has run.
// Without a scene manager or guild service the helpers answer false or do nothing.
constexpr std::string_view kProfileScene = "s_profile";

// The refusals the player is told about; any other status shows nothing.
constexpr std::string_view kNoticedStatuses[] = {
    "DUPLICATED_NAME",
    "USER_NOT_IN_GUILD",
    "GUILD_NOT_FOUND",
    "NOT_ENOUGH_GUILD_PERMISSION",
    "GUILD_HAS_MAX_MEMBER",
    "USER_ALREADY_IN_GUILD",
    "USER_NOT_ENOUGH_LEVEL",
    "GUILD_NOT_ALLOW_TO_JOIN",
    "APPLICATION_NOT_FOUND",
    "GUILD_HAVE_MEMBERS_TO_DELETE",
    "MEMBER_NOT_IN_GUILD",
    "GUILD_HAS_MAXIMUM_ROLE",
    "INVALID_GUILD_ROLE",
    "REQUEST_DONATE_NOT_FOUND",
    "REQUEST_DONATE_MAX_DONATED_NUMBER0",
};

}  // namespace

const std::vector<std::string>& GuildUtilitites::GuildSceneList() {
    static const std::vector<std::string> scenes = {
        "s_guildMorale",
        "s_guildMission",
        "s_profile",
        "s_tooltipGuildLevelInfo",
        "s_popupGuildAnnouncements",
        "s_popupGuildApplications",
        "s_popupGuildChooseAvatar",
        "s_popupGuildCreate",
        "s_popupGuildDonateHistory",
        "s_popupGuildDonateRequest",
        "s_popupGuildLog",
        "s_popupGuildMail",
        "s_popupGuildManageMember",
        "s_popupGuildManageMenu",
        "s_popupGuildRename",
        "s_popupGuildSelectRegion",
        "s_popupGuildSetting",
        "s_guildDonate",
        "s_guildInfo",
        "s_guildGround",
    };
    return scenes;
}

// An answer waiting for approval counts as a success too. CachedListing stores an answer under its
// key if its status is listed here and passes other statuses on as refusals, so adding a name
// changes what gets cached.
const std::vector<std::string>& GuildUtilitites::ResponseStatusSuccessList() {
    static const std::vector<std::string> statuses = {"SUCCESS", "WAITING_APPROVAL", "JOINED"};
    return statuses;
}

// The match is exact and case-sensitive: "JOINED" passes, while "joined" or an empty status is a
// refusal.
bool GuildUtilitites::IsSuccessStatus(std::string_view status) {
    return std::ranges::find(ResponseStatusSuccessList(), status) !=
           ResponseStatusSuccessList().end();
}

// The status is taken by value because the coroutine reads it again after the wait for the popup.
Engine::Task<> GuildUtilitites::HandleGuildResponseStatus(std::optional<std::string> status) {
    if (!status) co_return;
    const bool noticed = std::ranges::find(kNoticedStatuses, std::string_view(*status)) !=
                         std::end(kNoticedStatuses);
    if (noticed) {
        // The status itself completes the text key: "GUILD_NOT_FOUND" gives
        // "STRING_GUILD_STATUS_GUILD_NOT_FOUND". A status added to the noticed list therefore
        // needs a text under that key.
        auto message = PopupMessage::Notice("STRING_GUILD_STATUS_" + *status);
        co_await SceneManager::Instance().PopupAndClose(std::string(PopupMessage::kScene), message);
    }
    // Comes after the awaited notice, so the guild screens stay until that call has completed.
    if (*status == "USER_NOT_IN_GUILD") CloseAllGuildScene();
}

bool GuildUtilitites::InGuildScene() {
    const SceneManager* manager = SceneManager::TryInstance();
    if (manager == nullptr) return false;
    // A copy: closing screens meanwhile must not disturb the walk.
    const std::vector<std::shared_ptr<Controller>> stack = manager->Stack();
    const auto& guildScenes = GuildSceneList();
    // Walks from the last stack entry back until a profile or full-screen view decides. With a
    // full-screen s_guildInfo followed by a popup of another scene type, the popup is passed over
    // and s_guildInfo gives true.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const auto& screen = *it;
        // An empty entry or one without a node ends the search with false; it is not skipped.
        if (!screen || !screen->GetNode()) return false;
        const std::string name = screen->SceneName();
        if (name == kProfileScene) {
            // The profile scene is shared, so its name proves nothing; its open-data must be a
            // GuildProfileView. This test precedes the scene type, so a profile decides whatever
            // its type.
            return std::dynamic_pointer_cast<GuildProfileView>(screen->SceneData().Data) != nullptr;
        }
        if (screen->SceneData().SceneType == SceneType::VIEW_FULL_SCREEN)
            return std::ranges::find(guildScenes, name) != guildScenes.end();
    }
    return false;
}

void GuildUtilitites::CloseAllGuildScene() {
    SceneManager* manager = SceneManager::TryInstance();
    if (manager == nullptr) return;
    for (const std::string& name : GuildSceneList())
        if (manager->Find(name) != nullptr) manager->Close(name);
}

std::string GuildUtilitites::GetRoleName(std::string_view roldId) {
    // Without this, an empty role would look up the bare prefix as a text key.
    if (roldId.empty()) return {};
    return ScreenTexts::Tr("STRING_GUILD_ROLE_" + Engine::ToUpperAscii(roldId));
}

std::string GuildUtilitites::GetVerificationRequired(bool required) {
    return ScreenTexts::Tr(required ? "STRING_VERIFICATION_REQUIRED" : "STRING_NO_VERIFICATION");
}

bool GuildUtilitites::ReddotLevel() {
    const auto* guild = GuildManager::TryInstance();
    if (guild == nullptr) return false;
    const auto info = guild->MyGuildInfo();
    if (!info) return false;
    // Strictly greater: with 3 saved and the guild at level 4 the dot shows, and after
    // SaveReddotLevel stores 4 it does not.
    return info->level > LocalSaveSupport::GetIntData(LocalSaveKey::GuildLevelReddot);
}

void GuildUtilitites::SaveReddotLevel() {
    const auto* guild = GuildManager::TryInstance();
    if (guild == nullptr) return;
    if (const auto info = guild->MyGuildInfo())
        LocalSaveSupport::SetIntData(LocalSaveKey::GuildLevelReddot, info->level);
}

bool GuildUtilitites::ReddotMission() {
    const auto* guild = GuildManager::TryInstance();
    const auto missions = guild ? guild->GetMissionData() : nullptr;
    // Missions not fetched yet give no dot, as this reads the cache and requests nothing.
    return missions && ReddotMission(*missions, GameData::ServerUnixMsNow());
}

bool GuildUtilitites::ReddotMission(const GuildMissionDataResponse& missions, std::int64_t now) {
    if (!missions.days) return false;
    // A day page is open once its unlock time is not after now; the training camp's page rule
    // says exactly that, and that one of its quests is complete and not claimed.
    return std::ranges::any_of(*missions.days, [now](const auto& day) {
        // Empty day entries are passed over, and one qualifying day is enough.
        return day && TrainingCampHelper::CheckPageRedot(*day, now);
    });
}

}  // namespace Velkar
