// The analytics events of the world map and the bounty board.
#pragma once

#include <string>

#include "platform/services/analytics.h"
#include "records/core/items.h"

namespace Velkar {

class WorldAnalytics {
public:
    // The service of the game whose scenes are current; events of another game are dropped.
    static void SetService(Platform::AnalyticsService* service);
    static void Log(std::string name, Platform::AnalyticsParameters parameters);
    // One "earn_virtual_currency" per item, the amount as a whole number, under `feature`.
    static void EarnCurrency(const DicItem& rewards, const std::string& feature);
};

}  // namespace Velkar
