// The one door through which the client reports analytics: typed events, user properties and
// the user id. Nothing here throws into the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/task/task.h"
#include "engine/values/ordered_map.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/firebase_analytic.h"

namespace Velkar {

struct Item;
struct InventoryCharacterCard;
struct User;

// The analytics marks kept on the device ("AnalyticVariableSave").
struct SupportEventVariable {
    bool isFirstOpen = false;
    bool firstLoadingData_start = false;
    bool firstLoadingData_complete = false;
    bool firstLoading = false;
};

// Static facade over the analytics service. Calls before the service has started are dropped
// with "Analytic not initialized"; there is no queue.
class AnalyticManager {
public:
    static constexpr std::string_view kMarksKey = "AnalyticVariableSave";

    // The service of the client whose scenes are current; a new client starts over.
    static void SetService(Platform::AnalyticsService* service);
    // Forgets `service` when it is the one held: its client is going away, and analytics stops
    // until the next client sets its own.
    static void ReleaseService(Platform::AnalyticsService* service);
    // Starts analytics; does not wait for the remote flags.
    static Engine::Task<> Init();
    static bool IsInitialized();

    static void LogEvent(const AnalyticEventBase& event);
    static void LogEventIgnoreAllNull(const AnalyticEventBase& event) { LogEvent(event); }
    // Drops null values and empty keys, then sends.
    static void LogEventIgnoreNull(std::string name, AnalyticEventBase::Params parameters);
    // Sends the map as given, nulls included (the service leaves their slots empty).
    static void LogEvent(std::string name, AnalyticEventBase::Params parameters);
    // An event without parameters ("openGame", "closeGame"), without the start guard.
    static void LogEvent(std::string name);
    static void LogEvent(SupportEvent event);
    // An event whose parameters are already in the service's form (the battle screens').
    static void LogConvertedEvent(std::string name, Platform::AnalyticsParameters parameters);
    // A store purchase's revenue, for the attribution service; it reports nothing in this build.
    static void LogIAPEvent(std::string currency, double revenue);
    static void SetFirebaseUserID(std::string id);
    static void SetFirebaseUserPropeties(std::string key, std::string value);

    static void AnalyticEarnCurrency(const Engine::OrderedMap<std::string, float>& reward,
                                     std::string featureName);
    static void AnalyticSpendCurrency(const Engine::OrderedMap<std::string, float>& items,
                                      std::string featureName);
    static void AnalyticsPurchaseInGame(std::string cost,
                                        const Engine::OrderedMap<std::string, float>& rewards);
    static void AnalyticsSelectContent(std::string contentType, std::string itemId);
    static void AnalyticsHeroesEvent(const InventoryCharacterCard* card, std::string feature);
    static void AnalyticItemUserProperties(const Item& item);
    static void AnalyticItemsUserPropeties(const std::vector<Item>& items);
    // The seven star-count properties (zero counts included).
    static void AnalyticHeroesUserProperties(
        const std::vector<const InventoryCharacterCard*>& cards);
    // The log-in properties and the user id of a signed-in player.
    static void AnalyticUserLogIn(const User& user);

    static const FeatureFlagMap& GetFirebaseConfigEnviroiment(std::string_view environment);
    // "STG" for "beta", "PRO" for "live", "DEV" otherwise.
    static std::string GetENV(std::optional<std::string_view> environment);

    // The device marks; loaded on first use, written on every change.
    static SupportEventVariable& Marks();
    static void SaveMarks();

    // What the service would be sent for a parameter map (also used by tests).
    static Platform::AnalyticsParameters Convert(const AnalyticEventBase::Params& parameters);
};

}  // namespace Velkar
