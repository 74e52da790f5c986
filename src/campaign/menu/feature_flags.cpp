/*
 * Decides from a table of remote flags whether a menu feature is open, whether the build suits it
 * and how its control looks. LoadFeatureFlagUI picks the table by the user's environment and
 * passes it to FeatureFlagOnActive, which asks LookOf about each control and applies the answer. A
 * feature without an entry is left as it is.
 */
#include "campaign/menu/feature_flags.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/core/canvas.h"
#include "records/core/user.h"
#include "services/analytics/analytic_manager.h"
#include "services/analytics/firebase_analytic.h"

namespace Velkar::FeatureFlags {
namespace {

constexpr std::string_view kEnvironments[] = {"alpha", "beta", "live"};

// The position in this list is the value of the FeatureFlag enumerator, so 4 gives "battlePass".
// Both orders must change together, or flags close the wrong controls.
constexpr std::string_view kNames[] = {"event",      "mission",  "camp",           "quest",
                                       "battlePass", "worldmap", "redemptionCode", "deleteAccount"};

}  // namespace

std::string GetFeatureName(int featureFlag) {
    if (featureFlag < 0 || featureFlag >= int(std::size(kNames))) return {};
    return std::string(kNames[featureFlag]);
}

bool IsOpen(const Table& table, int serverId, std::string_view key) {
    return FirebaseAnalytic::IsOpen(table, key, serverId);
}

bool IsSuitableVersion(const Table& table, std::string_view key, std::string_view buildVersion) {
    const auto found = table.find(key);
    if (found == table.end()) {
        LogInfo(Engine::LogChannel::General, "featureFlag Version fail:  no condition for {}", key);
        return true;
    }
    // A condition that cannot be read closes nothing: the feature stays usable.
    try {
        // Only an invalid_argument counts as an unreadable condition; other exceptions pass on to
        // the caller.
        return FirebaseAnalytic::VersionHolds(found->second, buildVersion);
    } catch (const std::invalid_argument& error) {
        LogError(Engine::LogChannel::General, "featureFlag Version fail:  {}", error.what());
        return true;
    }
}

const Table& TableOf(std::string_view enviroiment) {
    return AnalyticManager::GetFirebaseConfigEnviroiment(enviroiment);
}

FlagLook LookOf(const Table& table, int serverId, FeatureFlag feature) {
    const std::string key = GetFeatureName(int(feature));
    if (key.empty()) return FlagLook::Keep;
    const auto found = table.find(key);
    if (found == table.end()) return FlagLook::Keep;
    const std::vector<int>& servers = found->second.listServerId;
    // Server id 0 in the list stands for every server: a list of 3 and 7 says nothing to server 5,
    // while one containing 0 does.
    const bool concerned = std::find(servers.begin(), servers.end(), serverId) != servers.end() ||
                           std::find(servers.begin(), servers.end(), 0) != servers.end();
    if (!concerned) return FlagLook::Keep;
    return found->second.isOpen ? FlagLook::Open : FlagLook::Closed;
}

void FeatureFlagOnActive(std::span<const UiFeatureFlag> list, const Table& table, int serverId) {
    for (const UiFeatureFlag& control : list) {
        const FlagLook look = LookOf(table, serverId, control.feature);
        if (look == FlagLook::Keep) continue;
        const bool closed = look == FlagLook::Closed;
        if (control.mainImage) {
            // The group is added on first need. An open flag also clears the grey and hides the
            // cover, so a later table can undo an earlier closing.
            auto group = control.mainImage->Get<Engine::CanvasGroup>();
            if (!group) group = control.mainImage->Add<Engine::CanvasGroup>();
            group->greyed = closed;
        }
        if (control.blockObject) control.blockObject->SetActive(closed);
    }
}

void LoadFeatureFlagUI(std::span<const UiFeatureFlag> list, const User* user) {
    if (!user) return;
    const std::string& enviroiment = user->env;
    // The environment is checked before the lookup, so TableOf is not asked for an unknown name.
    if (std::find(std::begin(kEnvironments), std::end(kEnvironments), enviroiment) ==
        std::end(kEnvironments))
        return;
    // A failure is logged and goes no further; controls handled before it keep their new look.
    try {
        FeatureFlagOnActive(list, TableOf(enviroiment), user->serverId);
    } catch (const std::exception& failure) {
        LogError(Engine::LogChannel::General, "feature flags of the screen: {}", failure.what());
    }
}

}  // namespace Velkar::FeatureFlags
