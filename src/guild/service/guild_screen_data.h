// What the guild service hands the guild screens: a guild as the info screen shows it, its
// member rows and the rows of the search list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/manager/scene_types.h"

namespace Velkar {

struct GuildDetailResponse;
struct GuildInfoResponse;
struct GuildMemberResponse;
struct GuildResponse;

// One member row of the info screen.
struct GuildInfoItemData {
    std::string guildId;
    std::string avatarId;
    std::string frameId;
    int level = 0;
    std::string name;
    std::string serverId;
    std::int64_t lastOnline = 0;
    bool isOnline = false;
    std::string roleName;
    std::int64_t activityPoint = 0;
    std::string id;  // the member's user id
    std::int64_t requestDonateCooldown = 0;

    static GuildInfoItemData From(const GuildMemberResponse& member);
};

// The open-data of the info screen and the result of the guild-info call. `message` is the
// announcement for the player's own guild and the recruit text for any other.
class GuildInfoSceneData : public Data {
public:
    std::string status;
    std::string id;
    std::string name;
    int avatarId = 0;
    std::string message;
    std::int64_t activityPoint = 0;
    int level = 0;
    std::int64_t exp = 0;
    std::string region;
    bool required = false;
    int minLevel = 0;
    std::vector<GuildInfoItemData> memberList;

    GuildInfoSceneData() = default;
    // With only a refusal's status.
    explicit GuildInfoSceneData(std::string status) : status(std::move(status)) {}
    // A cached record reads as a success.
    explicit GuildInfoSceneData(const GuildDetailResponse& guild);
    explicit GuildInfoSceneData(const GuildInfoResponse& response);

private:
    void Fill(const GuildDetailResponse& guild);
};

// One row of the search list.
struct GuildSearchItemData {
    enum class ApplyStatus { None = 0, Waiting = 1, Forbid = 2 };

    std::string guildId;
    int avatarId = 0;
    int level = 0;
    std::string name;
    int member = 0;
    std::int64_t activityPoint = 0;
    ApplyStatus applyStatus = ApplyStatus::None;

    // A guild closed to applications is Forbid even where the player applied.
    static GuildSearchItemData From(const GuildResponse& guild);
};

}  // namespace Velkar
