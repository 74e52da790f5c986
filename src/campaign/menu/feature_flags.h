// The menu's reading of the remote feature flags: the keys of its flagged controls and the two
// gates of a tap, over the flag tables the analytics service keeps per environment.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "records/net/server_records.h"

namespace Velkar {

// The controls a flag can close.
enum class FeatureFlag : int {
    Events = 0,
    Misson = 1,
    Camp = 2,
    Quest = 3,
    BattlePass = 4,
    WorldMap = 5,
    RedemptionCode = 6,
    DeleteAccount = 7,
};

namespace FeatureFlags {

using Table = std::map<std::string, FeatureFlagEventCondition, std::less<>>;

// The key of a flag; any other value has the empty key.
std::string GetFeatureName(int featureFlag);
// False only when the key is closed for this server (or for every server).
bool IsOpen(const Table& table, int serverId, std::string_view key);
// False only when the build is older than the key needs; a key without a condition passes
// (and is noted in the developer log).
bool IsSuitableVersion(const Table& table, std::string_view key, std::string_view buildVersion);
// The table of the player's environment.
const Table& TableOf(std::string_view environment);

}  // namespace FeatureFlags

}  // namespace Velkar
