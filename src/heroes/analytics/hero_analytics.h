// The analytics events of the hero screens: level-ups, what they spend and earn, and merges.
#pragma once

#include <string>
#include <vector>

namespace Velkar::Platform {
class AnalyticsService;
}

namespace Velkar {

struct Item;

class HeroAnalytics {
public:
    // The analytics service of the game whose scenes are current; without one the events are
    // dropped.
    static void SetService(Platform::AnalyticsService* service);

    static void LevelUp(int level, const std::string& characterId);
    // One event per item, under the feature that spent or earned it ("f_level_up").
    static void SpendCurrency(const std::vector<Item>& items, const std::string& feature);
    static void EarnCurrency(const std::vector<Item>& items, const std::string& feature);
    static void MergeHero(int newStar);
    // A screen, tab or button the player chose ("f_retire"; the item is often the same text).
    static void SelectContent(const std::string& contentType, const std::string& itemId);
    // A hero entered or left the collection by `source` ("f_star_upgrade").
    static void HeroEvent(const std::string& characterId, int star, const std::string& source);
};

}  // namespace Velkar
