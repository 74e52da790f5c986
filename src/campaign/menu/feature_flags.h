// The menu's reading of the remote feature flags: the keys of its flagged controls and the two
// gates of a tap, over the flag tables the analytics service keeps per environment.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "records/net/server_records.h"

namespace Velkar {

namespace Engine {
class Node;
}
struct User;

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

// A control that a remote flag can close: its picture turns grey and a cover over it catches
// the taps. Either part may be missing.
struct UiFeatureFlag {
    FeatureFlag feature = FeatureFlag::Events;
    Engine::Node* mainImage = nullptr;
    Engine::Node* blockObject = nullptr;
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
const Table& TableOf(std::string_view enviroiment);

// How a flagged control looks: kept as it is when the table says nothing of it for this server,
// else open or closed.
enum class FlagLook { Keep, Open, Closed };
FlagLook LookOf(const Table& table, int serverId, FeatureFlag feature);
// Tints and covers every control of the list by the table.
void FeatureFlagOnActive(std::span<const UiFeatureFlag> list, const Table& table, int serverId);
// The same for the player's environment; a save of no known environment changes nothing.
void LoadFeatureFlagUI(std::span<const UiFeatureFlag> list, const User* user);

}  // namespace FeatureFlags

}  // namespace Velkar
