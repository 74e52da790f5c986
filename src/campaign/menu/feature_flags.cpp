#include "campaign/menu/feature_flags.h"

#include <iterator>

#include "boot/services/analytic_manager.h"
#include "boot/services/firebase_analytic.h"
#include "engine/log/log.h"

namespace Velkar::FeatureFlags {
namespace {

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
    return FirebaseAnalytic::VersionHolds(found->second, buildVersion);
}

const Table& TableOf(std::string_view environment) {
    return AnalyticManager::GetFirebaseConfigEnviroiment(environment);
}

}  // namespace Velkar::FeatureFlags
