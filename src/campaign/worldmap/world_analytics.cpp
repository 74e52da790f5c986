/*
 * Sends analytics events through one service shared by the whole process, bound to the scene
 * loader that was current when it was set. Log drops an event if no service is set or another
 * loader is current, and EarnCurrency goes through Log.
 */
#include "campaign/worldmap/world_analytics.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "screens/common/screen_texts.h"
#include "services/battle_model/hud_rules.h"

namespace Velkar {
namespace {

struct Bound {
    Platform::AnalyticsService* service = nullptr;
    const Engine::SceneLoader* scenes = nullptr;
};

Bound& Binding() {
    static Bound bound;
    return bound;
}

}  // namespace

void WorldAnalytics::SetService(Platform::AnalyticsService* service) {
    Binding() = {service, Engine::SceneLoader::TryCurrent()};
}

void WorldAnalytics::Log(std::string name, Platform::AnalyticsParameters parameters) {
    const Bound& bound = Binding();
    if (!bound.service || bound.scenes != Engine::SceneLoader::TryCurrent()) return;
    bound.service->LogEvent(std::move(name), std::move(parameters));
}

void WorldAnalytics::EarnCurrency(const DicItem& rewards, const std::string& feature) {
    for (const auto& [itemId, amount] : rewards) {
        // The fraction is cut off, not rounded: 2.9 is sent as 2.
        Log("earn_virtual_currency", {{"virtual_currency_name", itemId},
                                      {"item_name", ScreenTexts::Tr("TOOLTIP_NAME_" + itemId)},
                                      {"value", static_cast<std::int64_t>(std::trunc(amount))},
                                      {"feature_name", feature}});
    }
}

}  // namespace Velkar
