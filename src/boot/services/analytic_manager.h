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

#include "boot/services/firebase_analytic.h"
#include "engine/task/task.h"
#include "engine/values/ordered_map.h"

namespace Velkar {

struct Item;
struct InventoryCharacterCard;
struct User;

// The base of every analytics event: a name and its parameters in declaration order. A text
// parameter nobody filled is null and is dropped; numbers and flags are always sent.
class AnalyticEventBase {
public:
    using Value =
        std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float, bool>;
    using Params = std::vector<std::pair<std::string, Value>>;
    using Text = std::optional<std::string>;

    virtual ~AnalyticEventBase() = default;
    const std::string& EventName() const { return eventName; }
    virtual Params GetParams() const = 0;

protected:
    explicit AnalyticEventBase(std::string name) : eventName(std::move(name)) {}
    static Value Of(const Text& text) { return text ? Value(*text) : Value(); }
    std::string eventName;
};

class EventClaimCurrency : public AnalyticEventBase {
public:
    EventClaimCurrency() : AnalyticEventBase("earn_virtual_currency") {}
    Text virtual_currency_name;
    std::int32_t value = 0;
    Text item_name;
    Text feature_name;
    Params GetParams() const override {
        return {{"virtual_currency_name", Of(virtual_currency_name)},
                {"value", value},
                {"item_name", Of(item_name)},
                {"feature_name", Of(feature_name)}};
    }
};

class EventSpendCurrency : public AnalyticEventBase {
public:
    EventSpendCurrency() : AnalyticEventBase("spend_virtual_currency") {}
    float value = 0;
    Text virtual_currency_name;
    Text item_name;
    Text feature_name;
    Params GetParams() const override {
        return {{"value", value},
                {"virtual_currency_name", Of(virtual_currency_name)},
                {"item_name", Of(item_name)},
                {"feature_name", Of(feature_name)}};
    }
};

class EventSelectContent : public AnalyticEventBase {
public:
    EventSelectContent() : AnalyticEventBase("select_content") {}
    Text content_type;
    Text item_id;
    Params GetParams() const override {
        return {{"content_type", Of(content_type)}, {"item_id", Of(item_id)}};
    }
};

class HeroesEvent : public AnalyticEventBase {
public:
    HeroesEvent() : AnalyticEventBase("heroes") {}
    Text hero_name;
    Text hero_id;
    std::int32_t hero_star = 0;
    Text hero_from_feature;
    Params GetParams() const override {
        return {{"hero_name", Of(hero_name)},
                {"hero_id", Of(hero_id)},
                {"hero_star", hero_star},
                {"hero_from_feature", Of(hero_from_feature)}};
    }
};

class EventPurchaseInGame : public AnalyticEventBase {
public:
    EventPurchaseInGame() : AnalyticEventBase("custom_purchase_in_game") {}
    Text purchase_in_game_cost;
    Text purchase_in_game_reward_value;
    Params GetParams() const override {
        return {{"purchase_in_game_cost", Of(purchase_in_game_cost)},
                {"purchase_in_game_reward_value", Of(purchase_in_game_reward_value)}};
    }
};

class LoadingEvent : public AnalyticEventBase {
public:
    LoadingEvent() : AnalyticEventBase("loading") {}
    float loading_time = 0;
    bool loading_complete = false;
    Params GetParams() const override {
        return {{"loading_time", loading_time}, {"loading_complete", loading_complete}};
    }
};

class loginEvent : public AnalyticEventBase {
public:
    loginEvent() : AnalyticEventBase("login") {}
    Text method;
    Params GetParams() const override { return {{"method", Of(method)}}; }
};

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
    // Starts analytics; does not wait for the remote flags.
    static Engine::Task<> Init();
    static bool IsInitialized();

    static void LogEvent(const AnalyticEventBase& event);
    static void LogEventIgnoreAllNull(const AnalyticEventBase& event) { LogEvent(event); }
    // Drops null values and empty keys, then sends.
    static void LogEventIgnoreNull(std::string name, AnalyticEventBase::Params parameters);
    // An event without parameters ("openGame", "closeGame"), without the start guard.
    static void LogEvent(std::string name);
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
