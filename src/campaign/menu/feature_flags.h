// Remote feature flags: features closed per environment and game server without a new build,
// and features that need a newer build. Separate from the stage unlocks and the server's flags.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/ordered_map.h"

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

// One key's condition in one environment.
struct FeatureFlagEventCondition {
    bool isOpen = true;
    // Game servers the condition applies to; 0 means every server.
    std::vector<int> listServerId;
    bool suitableVersion = true;
    std::string Version;
};

using FeatureFlagTable = Engine::OrderedMap<std::string, FeatureFlagEventCondition>;

namespace FeatureFlags {

// The remote configuration's default for every environment.
inline constexpr std::string_view kDefaultTable =
    "event-true-0-true-2.20.0|mission-true-0-true-2.20.0|camp-true-0-true-2.20.0|"
    "quest-true-0-true-2.20.0|battlePass-true-0-true-2.20.0|worldMap-true-0-true-2.20.0|"
    "redemptionCode-true-0-true-2.20.0|deleteAccount-true-0-true-2.20.0";

// The key of a flag; any other value has the empty key.
std::string GetFeatureName(int featureFlag);
// "key-isOpen-servers-suitableVersion-version" entries joined by "|"; servers joined by "_".
// An entry that does not read is left out.
FeatureFlagTable ParseTable(std::string_view text);
// False only when the key is closed for this server (or for every server).
bool IsOpen(const FeatureFlagTable& table, int serverId, std::string_view key);
// False only when the build is older than the key needs; a version that does not read passes.
bool IsSuitableVersion(const FeatureFlagTable& table, std::string_view key,
                       std::string_view buildVersion);
// Dotted versions compared number by number, missing numbers counting 0. Throws
// std::invalid_argument for a part that is not a number.
bool IsVersionGreaterOrEqual(std::string_view currentVersion, std::string_view requiredVersion);

// The table of an environment ("beta", "live"; anything else reads "alpha"). The analytics
// service's remote configuration binds it; until then every environment has the defaults.
const FeatureFlagTable& TableOf(std::string_view environment);
void SetTableSource(std::function<std::optional<std::string>(std::string_view key)> source);

}  // namespace FeatureFlags

}  // namespace Velkar
