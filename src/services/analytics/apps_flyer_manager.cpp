/*
 * Keeps one pair of attribution settings in memory and writes a debug line for each purchase.
 */
#include "services/analytics/apps_flyer_manager.h"

#include <map>

#include "engine/log/log.h"

namespace Velkar {
namespace {

struct AttributionSettings {
    std::string devKey;
    std::string appID;
};

// The static is built on first use, so the settings exist, with empty strings, even before
// Configure runs. The getters return references into it, so a later Configure changes what they
// show.
AttributionSettings& Held() {
    static AttributionSettings settings;
    return settings;
}

}  // namespace

void AppsFlyerManager::Configure(std::string devKey, std::string appID) {
    Held() = {std::move(devKey), std::move(appID)};
}

const std::string& AppsFlyerManager::DevKey() {
    return Held().devKey;
}

const std::string& AppsFlyerManager::AppID() {
    return Held().appID;
}

void AppsFlyerManager::LogInAppPurchased(std::string currency, double revenue, int quantity,
                                         std::string contentType) {
    const std::map<std::string, std::string> eventValues;
    Engine::LogDebug(Engine::LogChannel::Analytics,
                     "attribution: purchase of {} {} (x{}, {}) not reported, {} values", revenue,
                     currency, quantity, contentType, eventValues.size());
}

}  // namespace Velkar
