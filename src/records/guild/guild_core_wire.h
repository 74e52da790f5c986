// The guild core on the wire: the status and notice names the server speaks, and the requests
// and answers of finding, founding, joining, running and leaving a guild.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/heroes/hero_save.h"
#include "records/net/base_response.h"

namespace Velkar {

// The `status` text of every guild answer.
namespace GuildResponseStatus {
// The answers hold `status` as std::string, which compares with these views directly and
// case-sensitively. Assigning a view to a string works, but `std::string s = SUCCESS;` does not
// compile, because that constructor is explicit.
inline constexpr std::string_view SUCCESS = "SUCCESS";
inline constexpr std::string_view DUPLICATED_NAME = "DUPLICATED_NAME";
inline constexpr std::string_view JOINED = "JOINED";
inline constexpr std::string_view WAITING_APPROVAL = "WAITING_APPROVAL";
inline constexpr std::string_view USER_NOT_IN_GUILD = "USER_NOT_IN_GUILD";
inline constexpr std::string_view GUILD_NOT_FOUND = "GUILD_NOT_FOUND";
inline constexpr std::string_view NOT_ENOUGH_GUILD_PERMISSION = "NOT_ENOUGH_GUILD_PERMISSION";
inline constexpr std::string_view GUILD_HAS_MAX_MEMBER = "GUILD_HAS_MAX_MEMBER";
inline constexpr std::string_view USER_ALREADY_IN_GUILD = "USER_ALREADY_IN_GUILD";
inline constexpr std::string_view USER_NOT_ENOUGH_LEVEL = "USER_NOT_ENOUGH_LEVEL";
inline constexpr std::string_view GUILD_NOT_ALLOW_TO_JOIN = "GUILD_NOT_ALLOW_TO_JOIN";
inline constexpr std::string_view APPLICATION_NOT_FOUND = "APPLICATION_NOT_FOUND";
inline constexpr std::string_view GUILD_HAVE_MEMBERS_TO_DELETE = "GUILD_HAVE_MEMBERS_TO_DELETE";
inline constexpr std::string_view MEMBER_NOT_IN_GUILD = "MEMBER_NOT_IN_GUILD";
inline constexpr std::string_view GUILD_HAS_MAXIMUM_ROLE = "GUILD_HAS_MAXIMUM_ROLE";
inline constexpr std::string_view INVALID_GUILD_ROLE = "INVALID_GUILD_ROLE";
inline constexpr std::string_view REQUEST_DONATE_NOT_FOUND = "REQUEST_DONATE_NOT_FOUND";
// The server's text ends in a 0, unlike the name.
inline constexpr std::string_view REQUEST_DONATE_MAX_DONATED_NUMBER =
    "REQUEST_DONATE_MAX_DONATED_NUMBER0";
}  // namespace GuildResponseStatus

// The `type` of a guild notice.
namespace GuildNotificationType {
inline constexpr std::string_view APPLIED = "APPLIED";
inline constexpr std::string_view APPROVED = "APPROVED";
inline constexpr std::string_view REJECTED = "REJECTED";
inline constexpr std::string_view JOINED = "JOINED";
inline constexpr std::string_view LEAVED = "LEAVED";
inline constexpr std::string_view KICKED = "KICKED";
inline constexpr std::string_view CHANGED_ROLE = "CHANGED_ROLE";
inline constexpr std::string_view REQUESTED_DONATE = "REQUESTED_DONATE";
inline constexpr std::string_view RECEIVED_DONATE = "RECEIVED_DONATE";
inline constexpr std::string_view CHANGE_GLORIOUS_POINT = "CHANGE_GLORIOUS_POINT";
inline constexpr std::string_view OPEN_TEAM_BOSS = "OPEN_TEAM_BOSS";
inline constexpr std::string_view CHANGE_ACTIVITY_POINT = "CHANGE_ACTIVITY_POINT";
}  // namespace GuildNotificationType

// A member's role in the guild.
namespace GuildRole {
// Roles are in mixed case, unlike the statuses: "LEADER" does not equal this value. The same three
// texts serve `role` in the member records and in ChangeGuildMemberRoleRequest.
inline constexpr std::string_view LEADER = "Leader";
inline constexpr std::string_view ELDER = "Elder";
inline constexpr std::string_view MEMBER = "Member";
}  // namespace GuildRole

// Whether applicants wait for approval.
namespace RecruitType {
inline constexpr std::string_view VERIFICATION_REQUIRED = "VerificationRequired";
inline constexpr std::string_view NO_VERIFICATION = "NoVerification";
}  // namespace RecruitType

namespace ManageGuildApplicationActionType {
// These are orders sent in the `type` of the two application requests. The notice types APPROVED
// and REJECTED differ by their ending, so one cannot stand in for the other.
inline constexpr std::string_view APPROVE = "APPROVE";
inline constexpr std::string_view REJECT = "REJECT";
}  // namespace ManageGuildApplicationActionType

// The text key of each kind of log entry.
namespace GuildLogContentType {
inline constexpr std::string_view CREATED = "STRING_GUILDLOG_GUILD_CREATED";
inline constexpr std::string_view MEMBER_JOINED = "STRING_GUILDLOG_PLAYER_JOINED";
inline constexpr std::string_view MEMBER_LEFT = "STRING_GUILDLOG_PLAYER_LEFT";
inline constexpr std::string_view MEMBER_PROMOTED = "STRING_GUILDLOG_PLAYER_PROMOTE";
inline constexpr std::string_view MEMBER_DEMOTED = "STRING_GUILDLOG_PLAYER_DEMOTE";
}  // namespace GuildLogContentType

// One guild of a search page.
struct GuildResponse {
    std::string id;
    // A guild's emblem is a number, as in the GuildAvatar rows, while a player's `avatarId` in the
    // member and application records is text.
    int avatarId = 0;
    std::string name;
    int numOfMembers = 0;
    int level = 0;
    int minApplicantLevel = 0;
    bool forbidApplication = false;
    // A float holds every whole number exactly only up to 16777216: a value of 16777217 would be
    // kept as 16777216. Sums over many members need a wider type.
    float activityPoint = 0;
    bool isApplicant = false;
    VELKAR_RECORD(GuildResponse, id, avatarId, name, numOfMembers, level, minApplicantLevel,
                  forbidApplication, activityPoint, isApplicant)
};

// No `status` field is declared here, unlike in GuildInfoResponse. `size`, `page` and `total` are
// separate from the length of `guilds`, and nothing here keeps them in step.
struct GuildListResponse : BaseResponse {
    std::vector<Ref<GuildResponse>> guilds;
    int size = 0;
    int page = 0;
    int total = 0;
    VELKAR_RECORD_DERIVED(GuildListResponse, BaseResponse, guilds, size, page, total)
};

struct GuildMemberResponse {
    // Text here, but GuildBossLogResponseDto keeps `userId` as a 64-bit number. Matching a fight
    // to a member needs a conversion: 42 there is "42" here.
    std::string userId;
    std::string guildId;
    std::string role;
    std::string name;
    std::string serverId;
    float activityPoint = 0;
    std::string avatarId;
    std::string frameId;
    int level = 0;
    bool isOnline = false;
    std::int64_t lastOnline = 0;
    std::int64_t requestDonateCooldown = 0;
    VELKAR_RECORD(GuildMemberResponse, userId, guildId, role, name, serverId, activityPoint,
                  avatarId, frameId, level, isOnline, lastOnline, requestDonateCooldown)
};

// One guild in full. `message` is for members, `recruitMessage` for outsiders.
struct GuildDetailResponse {
    std::string id;
    std::string name;
    int avatarId = 0;
    float activityPoint = 0;
    float exp = 0;
    int level = 0;
    std::string message;
    std::string recruitMessage;
    int minApplicantLevel = 0;
    bool forbidApplication = false;
    std::string region;
    std::string recruitType;
    // The count travels beside `members` and is not derived from it. Code that adds or removes a
    // member in a held record must change both, or they drift apart.
    int numOfMembers = 0;
    int maxMember = 0;
    std::vector<Ref<GuildMemberResponse>> members;
    std::int64_t endTeamBossTime = 0;
    std::int64_t nextTwistedBossResetTime = 0;
    std::string twistedBossId;
    // The time the answer gives as present, in the same record as the two boss times, so a
    // remainder can be taken without the device clock: an end of 5000 and a `now` of 4400 leave
    // 600. The subtraction goes below zero once the end has passed.
    std::int64_t now = 0;
    VELKAR_RECORD(GuildDetailResponse, id, name, avatarId, activityPoint, exp, level, message,
                  recruitMessage, minApplicantLevel, forbidApplication, region, recruitType,
                  numOfMembers, maxMember, members, endTeamBossTime, nextTwistedBossResetTime,
                  twistedBossId, now)
};

struct GuildProfileResponse {
    std::string guildId;
    std::string userId;
    std::string role;
    std::string avatarId;
    std::string name;
    int vipLevel = 0;
    std::int64_t combatPower = 0;
    int stage = 0;
    std::string description;
    float activityPoint = 0;
    std::string serverId;
    int level = 0;
    bool isOnline = false;
    std::int64_t lastOnline = 0;
    // The element type reads the server form, so `followerId` there becomes `characterId` here and
    // `equipmentCardIds` becomes `equipments`. The cards are held by value, not by Ref: copying
    // the record copies them, and a pointer into the vector is lost when its storage grows.
    std::vector<InventoryCharacterCardFromInventoryHeroCard> primaryHeroes;
    VELKAR_RECORD(GuildProfileResponse, guildId, userId, role, avatarId, name, vipLevel,
                  combatPower, stage, description, activityPoint, serverId, level, isOnline,
                  lastOnline, primaryHeroes)
};

struct GuildInfoResponse : BaseResponse {
    Ref<GuildDetailResponse> guild;
    std::string status;
    VELKAR_RECORD_DERIVED(GuildInfoResponse, BaseResponse, guild, status)
};

struct GuildUserProfileResponse : BaseResponse {
    Ref<GuildProfileResponse> profile;
    std::string status;
    VELKAR_RECORD_DERIVED(GuildUserProfileResponse, BaseResponse, profile, status)
};

// Nothing here checks the values. GuildConstant holds the name limits, 6 to 20 by default, so a
// caller that wants them applied must do so before sending.
struct CreateGuildRequest {
    std::string name;
    int avatarId = 0;
    std::string region = "English";
    VELKAR_RECORD(CreateGuildRequest, name, avatarId, region)
};

// `itemsRemain`: the new amounts of the items the fee took.
struct CreateGuildResponse : BaseResponse {
    // New amounts, not differences: with 500 held and a fee of 200 the entry reads 300, which
    // replaces the held amount. Subtracting it would leave 200.
    DicItem itemsRemain;
    Ref<GuildDetailResponse> guild;
    std::string status;
    VELKAR_RECORD_DERIVED(CreateGuildResponse, BaseResponse, itemsRemain, guild, status)
};

// Every field is sent: the server takes the whole record as the guild's settings.
struct UpdateGuildRequest {
    std::string name;
    int avatarId = 0;
    // Empty by default, where CreateGuildRequest starts with "English". Copy the current settings
    // first: changing only the name on a fresh record would also send emblem 0, no region and an
    // applicant level of 0. `message` and `forbidApplication` are not here, since each has its own
    // request.
    std::string region;
    std::string recruitType;
    int minApplicantLevel = 0;
    std::string recruitMessage;
    VELKAR_RECORD(UpdateGuildRequest, name, avatarId, region, recruitType, minApplicantLevel,
                  recruitMessage)
};

struct UpdateGuildResponse : BaseResponse {
    std::string status;
    DicItem updatedItems;
    VELKAR_RECORD_DERIVED(UpdateGuildResponse, BaseResponse, status, updatedItems)
};

// The answers that carry only a status.
struct GuildStatusResponse : BaseResponse {
    // The aliases below are one type, not eight. A field added here appears in all of them, and
    // two overloads that differ only by alias would clash. An answer that needs more gets a struct
    // of its own, as UpdateGuildResponse has.
    std::string status;
    VELKAR_RECORD_DERIVED(GuildStatusResponse, BaseResponse, status)
};
using ApplyGuildResponse = GuildStatusResponse;
using LeaveGuildResponse = GuildStatusResponse;
using DeleteGuildResponse = GuildStatusResponse;
using RemoveGuildMemberResponse = GuildStatusResponse;
using ChangeGuildMessageResponse = GuildStatusResponse;
using ChangeForbidGuildApplicationResponse = GuildStatusResponse;
using ChangeGuildMemberRoleResponse = GuildStatusResponse;
using SendGuildMailResponse = GuildStatusResponse;
// The notices' clearing answers the envelope alone.
using ClearNotificationResponse = BaseResponse;
using ClearAllNotificationResponse = BaseResponse;

// Its id goes into the path, not a body.
struct RemoveGuildMemberRequest {
    std::string userId;
    VELKAR_RECORD(RemoveGuildMemberRequest, userId)
};

struct ChangeGuildMessageRequest {
    std::string message;
    VELKAR_RECORD(ChangeGuildMessageRequest, message)
};

struct ChangeForbidGuildApplicationRequest {
    bool forbidApplication = false;
    VELKAR_RECORD(ChangeForbidGuildApplicationRequest, forbidApplication)
};

struct ChangeGuildMemberRoleRequest {
    std::string userId;
    // One of the GuildRole texts. It starts empty, which is none of them, so it must be set.
    std::string role;
    VELKAR_RECORD(ChangeGuildMemberRoleRequest, userId, role)
};

struct GuildApplicationResponse {
    std::string userId;
    std::string avatarId;
    std::string frameId;
    std::string name;
    int level = 0;
    std::string serverId;
    std::int64_t combatPower = 0;
    int vipLevel = 0;
    int stage = 0;
    std::string description;
    std::vector<InventoryCharacterCardFromInventoryHeroCard> primaryHeroes;
    VELKAR_RECORD(GuildApplicationResponse, userId, avatarId, frameId, name, level, serverId,
                  combatPower, vipLevel, stage, description, primaryHeroes)
};

struct GuildApplicationListResponse : BaseResponse {
    std::vector<Ref<GuildApplicationResponse>> applications;
    std::string status;
    VELKAR_RECORD_DERIVED(GuildApplicationListResponse, BaseResponse, applications, status)
};

struct ManageGuildApplicationRequest {
    std::string userId;
    std::string type;
    VELKAR_RECORD(ManageGuildApplicationRequest, userId, type)
};

// Without a `userId` the action covers the whole list of applications, so the choice cannot be
// limited to some of them.
struct ManageAllGuildApplicationRequest {
    std::string type;
    VELKAR_RECORD(ManageAllGuildApplicationRequest, type)
};

// `newMembers`: the members an approval added.
struct ManageGuildApplicationResponse : BaseResponse {
    std::string status;
    // Full member records, so they can be appended to GuildDetailResponse::members as they are.
    // `numOfMembers` then has to grow by the same count, for instance from 28 to 30 for two
    // entries.
    std::vector<Ref<GuildMemberResponse>> newMembers;
    VELKAR_RECORD_DERIVED(ManageGuildApplicationResponse, BaseResponse, status, newMembers)
};

// `message` is a GuildLogContentType key; `paramaters` start with the member's name, and a
// promotion or demotion adds the new role.
struct GuildLogResponse {
    std::string message;
    // Read by position, unlike the notices' map of the same name. A promotion gives the name at 0
    // and the role at 1, while a join has the name alone, so check the length before reading entry
    // 1.
    std::vector<std::string> paramaters;
    std::int64_t time = 0;
    VELKAR_RECORD(GuildLogResponse, message, paramaters, time)
};

struct GuildLogListResponse : BaseResponse {
    std::vector<Ref<GuildLogResponse>> logs;
    std::string status;
    VELKAR_RECORD_DERIVED(GuildLogListResponse, BaseResponse, logs, status)
};

struct SendGuildMailRequest {
    std::string title;
    std::string content;
    VELKAR_RECORD(SendGuildMailRequest, title, content)
};

}  // namespace Velkar
