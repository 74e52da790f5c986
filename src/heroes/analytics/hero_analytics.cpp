/*
 * Turns hero and currency actions into analytics events and sends them through one binding shared
 * by the whole process. SetService has to run first, while the game's scene loader is the current
 * one. Each event method then builds its parameters and passes them to Log, which drops the event
 * unless a service is set and that same loader is still current. Dropped events are not kept for
 * later, and callers need no check of their own.
 */
#include "heroes/analytics/hero_analytics.h"

#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "platform/services/analytics.h"
#include "records/core/items.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"

namespace Velkar {

namespace {

// The service belongs to one game; it is used only while that game's scenes are the current
// ones, so that a game torn down leaves nothing dangling here.
struct Binding {
    // Neither pointer is owned; the binding only remembers them.
    Platform::AnalyticsService* service = nullptr;
    const Engine::SceneLoader* scenes = nullptr;
};

Binding& Bound() {
    static Binding binding;
    return binding;
}

void Log(std::string name, Platform::AnalyticsParameters parameters) {
    const Binding& binding = Bound();
    // The test for a null loader matters: without it, a binding made with no loader would match
    // whenever no loader is current.
    if (binding.service && binding.scenes && binding.scenes == Engine::SceneLoader::TryCurrent())
        binding.service->LogEvent(std::move(name), std::move(parameters));
}

std::string ItemName(const std::string& itemId) {
    return ScreenTexts::Tr("TOOLTIP_NAME_" + itemId);
}

void Currency(const std::string& event, const std::vector<Item>& items,
              const std::string& feature) {
    // Sends one event for each item, so an empty list sends none. The raw id goes along with the
    // looked-up name, which depends on the text tables.
    for (const Item& item : items) {
        Log(event, {{"virtual_currency_name", item.itemId},
                    {"item_name", ItemName(item.itemId)},
                    {"value", static_cast<double>(item.number)},
                    {"feature_name", feature}});
    }
}

}  // namespace

void HeroAnalytics::SetService(Platform::AnalyticsService* service) {
    // Replaces both pointers together. Passing null stops all events, and a call made while no
    // loader is current has the same effect until the next call.
    Bound() = {service, Engine::SceneLoader::TryCurrent()};
}

void HeroAnalytics::LevelUp(int level, const std::string& characterId) {
    const User* save = GameData::TrySave();
    // Without a save or its progress record the VIP level is reported as 0, giving "VIP_level_0",
    // and the event is still sent.
    const int vip = save && save->progress ? save->progress->currentLevelVip : 0;
    Log("level_up", {{"level", std::int64_t{level}},
                     {"character", characterId},
                     {"vip_level", Engine::FormatText("VIP_level_{0}", vip)}});
}

void HeroAnalytics::SpendCurrency(const std::vector<Item>& items, const std::string& feature) {
    Currency("spend_virtual_currency", items, feature);
}

void HeroAnalytics::EarnCurrency(const std::vector<Item>& items, const std::string& feature) {
    Currency("earn_virtual_currency", items, feature);
}

void HeroAnalytics::MergeHero(int newStar) {
    Log("merge_hero", {{"merge_star", std::int64_t{newStar}}});
}

void HeroAnalytics::SelectContent(const std::string& contentType, const std::string& itemId) {
    Log("select_content", {{"content_type", contentType}, {"item_id", itemId}});
}

void HeroAnalytics::HeroEvent(const std::string& characterId, int star, const std::string& source) {
    Log("heroes", {{"character", characterId}, {"star", std::int64_t{star}}, {"source", source}});
}

}  // namespace Velkar
