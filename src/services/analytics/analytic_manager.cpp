/*
 * Turns game actions and the signed-in player's data into analytics events and user properties,
 * and passes them to a `FirebaseAnalytic` wrapper. `SetService` must supply the platform service
 * first, then `Init` builds the wrapper and, once it has started, opens the guard that most sends
 * check. A typed event runs through `LogEvent`, `LogEventIgnoreNull` and `Convert` before it
 * reaches the wrapper; the currency, purchase and hero helpers fill an event and take that same
 * path. User properties all leave through `SetFirebaseUserPropeties`. The device marks sit beside
 * this: they are read from preferences once, cached in the shared state and written back by
 * `SaveMarks`.
 */
#include "services/analytics/analytic_manager.h"

#include <fmt/format.h>
#include <boost/json.hpp>

#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/log/log.h"
#include "net/request/http_request.h"
#include "platform/storage/preferences.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "services/analytics/analytic_texts.h"
#include "services/analytics/apps_flyer_manager.h"
#include "services/locale/localization_manager.h"

namespace Velkar {
namespace {

// Everything that belongs to one client lives here, so assigning `Held{}` resets it in one step:
// the wrapper is destroyed, the guard closes and the cached marks are forgotten. `service` is
// borrowed; the wrapper is owned.
struct Held {
    Platform::AnalyticsService* service = nullptr;
    std::unique_ptr<FirebaseAnalytic> firebaseAnalytic;
    bool isInitialized = false;
    bool showLog = false;
    std::optional<SupportEventVariable> marks;
};

// A function-local static is built on the first call, so code that runs during static
// initialization can't meet it unconstructed.
Held& State() {
    static Held held;
    return held;
}

// The flag is tested as well as the pointer because `Init` creates the wrapper before it waits for
// it to start. During that wait, and after a failed start, the pointer is set but guarded calls
// are still dropped.
bool Guard() {
    if (State().isInitialized && State().firebaseAnalytic) return true;
    Engine::LogError(Engine::LogChannel::Analytics, "Analytic not initialized");
    return false;
}

// Without a localization manager the key itself is returned in angle brackets: id "gold" gives
// "<TOOLTIP_NAME_gold>".
std::string ItemName(const std::string& id) {
    const auto* texts = LocalizationManager::TryInstance();
    const std::string key = "TOOLTIP_NAME_" + id;
    return texts ? texts->GetString(key) : "<" + key + ">";
}

// Writes the shortest text that reads back as the same float, so 0.1f becomes "0.1" and not a long
// run of digits.
std::string FloatText(float value) {
    return fmt::format("{}", value);
}

// Hero counts are reported for these star values alone; a card with 5 stars, for instance, is in
// none of the counts.
constexpr std::array kStarCounts{4, 6, 7, 8, 10, 12, 15};

// Serves the log line only. Null needs its own branch because `std::monostate` has no plain "{}"
// text here, and bools are spelled as `Convert` sends them, since fmt would write "true".
std::string ValueText(const AnalyticEventBase::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else {
                return fmt::format("{}", v);
            }
        },
        value);
}

// The developer line of an event; written only while the log switch is on.
void LogParameters(const std::string& name, const AnalyticEventBase::Params* parameters) {
    std::string line = "Analytic: " + name;
    if (parameters) {
        line += ". Params:\n";
        for (const auto& [key, value] : *parameters) {
            line += fmt::format("-{}: {}\n", key, ValueText(value));
        }
    }
    // The line is passed as an argument rather than as the format string, so braces inside a name
    // or value are printed and not read as placeholders.
    Engine::LogDebug(Engine::LogChannel::Analytics, "{}", line);
}

std::string_view SupportEventName(SupportEvent event) {
    switch (event) {
        case SupportEvent::firstOpen:
            return "firstOpen";
        case SupportEvent::openGame:
            return "openGame";
        case SupportEvent::closeGame:
            return "closeGame";
        case SupportEvent::loading:
            return "loading";
        case SupportEvent::login:
            return "login";
        case SupportEvent::spend_virtual_currency:
            return "spend_virtual_currency";
    }
    // Reached only by a value that is none of the cases above; such an event is reported as
    // "openGame".
    return "openGame";
}

// Keeps the members' order and matches the role exactly, case included. Leader Ann with elders Bob
// and Cy gives "Bob-Cy" for "Elder"; a role nobody holds gives an empty string.
std::string JoinNames(const std::vector<AnalyticGuildMember>& members, std::string_view role) {
    std::string joined;
    for (const auto& member : members) {
        if (member.role != role) continue;
        if (!joined.empty()) joined += "-";
        joined += member.name;
    }
    return joined;
}

}  // namespace

// The separator goes in front of each entry but the first, so none trails: players 7 Ann and 9 Bob
// give "7-Ann;9-Bob", and an empty list gives an empty string.
std::string FriendInfoAnalytic::Join(const std::vector<AnalyticPlayerEntry>& players) {
    std::string joined;
    for (const auto& player : players) {
        if (!joined.empty()) joined += ";";
        joined += player.userId + "-" + player.name;
    }
    return joined;
}

void FriendInfoAnalytic::Init(const std::vector<AnalyticPlayerEntry>& friends,
                              const std::vector<AnalyticPlayerEntry>& requested,
                              const std::vector<AnalyticPlayerEntry>& added,
                              const std::vector<AnalyticPlayerEntry>& blocked) {
    friend_list = Join(friends);
    friend_requested = Join(requested);
    friend_added = Join(added);
    friend_blocked = Join(blocked);
}

// `region` is stored as `guild_language`. A member whose role is none of the three texts below
// appears in no list.
void GuildInfoAnalytic::Init(std::string id, std::string name, int level, std::string region,
                             float points, const std::vector<AnalyticGuildMember>& members) {
    guild_id = std::move(id);
    guild_name = std::move(name);
    guild_level = level;
    guild_language = std::move(region);
    guild_point = points;
    guild_lead = JoinNames(members, "Leader");
    guild_elders = JoinNames(members, "Elder");
    guild_members = JoinNames(members, "Member");
}

// The reset comes first, since it would otherwise wipe the new pointer as well. `Init` has to run
// again afterwards before guarded calls go through.
void AnalyticManager::SetService(Platform::AnalyticsService* service) {
    State() = Held{};
    State().service = service;
}

void AnalyticManager::ReleaseService(Platform::AnalyticsService* service) {
    // The comparison protects a successor: if client B has already set its service, a late release
    // from client A leaves B's state alone.
    if (State().service == service) State() = Held{};
}

Engine::Task<> AnalyticManager::Init() {
    Engine::LogDebug(Engine::LogChannel::Analytics, "analytics starts");
    // The wrapper is stored before the wait, so events sent by name alone already go through it
    // while the start is pending.
    State().firebaseAnalytic = std::make_unique<FirebaseAnalytic>(State().service);
    try {
        co_await State().firebaseAnalytic->Init();
    } catch (const Engine::TaskCanceled&) {
        // The game closed before the service answered: analytics did not fail, it never ran.
        throw;
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::Analytics, "analytics did not start: {}",
                           error.what());
        // A failed start ends the task normally, so the caller has to ask `IsInitialized` to learn
        // of it. The wrapper is kept: events by name and flag lookups still use it, while guarded
        // calls stay closed.
        co_return;
    }
    State().isInitialized = true;
    State().showLog = false;
}

bool AnalyticManager::IsInitialized() {
    return State().isInitialized;
}

// Reduces each value to text, double or 64-bit integer, in the map's order. Null values and empty
// keys are skipped here too, so {level: 3, guild: null} yields the single entry level = 3,
// whichever overload called it.
Platform::AnalyticsParameters AnalyticManager::Convert(const AnalyticEventBase::Params& params) {
    Platform::AnalyticsParameters out;
    for (const auto& [key, value] : params) {
        if (key.empty() || std::holds_alternative<std::monostate>(value)) continue;
        std::visit(
            [&out, &key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    out.emplace_back(key, v);
                } else if constexpr (std::is_same_v<T, bool>) {
                    out.emplace_back(key, std::string(v ? "True" : "False"));
                } else if constexpr (std::is_same_v<T, float>) {
                    out.emplace_back(key, static_cast<double>(v));
                } else if constexpr (!std::is_same_v<T, std::monostate>) {
                    // The visitor is compiled for every alternative, null included, and a null
                    // can't be cast to an integer. That is why this branch excludes it, although
                    // the check above has already skipped nulls.
                    out.emplace_back(key, static_cast<std::int64_t>(v));
                }
            },
            value);
    }
    return out;
}

void AnalyticManager::LogEvent(const AnalyticEventBase& event) {
    // The `try` also covers `EventName` and `GetParams`, so an exception while the event is being
    // built ends as a warning too.
    try {
        LogEventIgnoreNull(event.EventName(), event.GetParams());
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::Analytics, "{}", error.what());
    }
}

void AnalyticManager::LogEventIgnoreNull(std::string name, AnalyticEventBase::Params parameters) {
    if (!Guard()) return;
    // Works on the by-value copy, so the caller's map is untouched. Removing the entries before
    // logging keeps the log line in step with what is sent; the overload below still logs them as
    // "null".
    std::erase_if(parameters, [](const auto& entry) {
        return entry.first.empty() || std::holds_alternative<std::monostate>(entry.second);
    });
    if (State().showLog) LogParameters(name, &parameters);
    State().firebaseAnalytic->LogEvent(std::move(name), Convert(parameters));
}

void AnalyticManager::LogEvent(std::string name, AnalyticEventBase::Params parameters) {
    if (!Guard()) return;
    if (State().showLog) LogParameters(name, &parameters);
    State().firebaseAnalytic->LogEvent(std::move(name), Convert(parameters));
}

void AnalyticManager::LogConvertedEvent(std::string name,
                                        Platform::AnalyticsParameters parameters) {
    if (!Guard()) return;
    // The parameters bypass `Convert` and the developer log line, so they must arrive complete.
    State().firebaseAnalytic->LogEvent(std::move(name), std::move(parameters));
}

void AnalyticManager::LogEvent(SupportEvent event) {
    // The explicit `std::string` picks the overload that takes a name alone, so these events need
    // no finished start.
    LogEvent(std::string(SupportEventName(event)));
}

void AnalyticManager::LogIAPEvent(std::string currency, double revenue) {
    if (State().showLog) {
        Engine::LogDebug(Engine::LogChannel::Analytics,
                         "Analytic: LogIAPEvent. Params: -currency {}\n-revenue {:.2f}", currency,
                         revenue);
    }
    // This must stay after the log line, because the move empties `currency`.
    AppsFlyerManager::LogInAppPurchased(std::move(currency), revenue, 1, "");
}

// Before `Init` the event goes straight to the platform service; with neither wrapper nor service
// it is dropped without a log line.
void AnalyticManager::LogEvent(std::string name) {
    if (State().firebaseAnalytic) {
        State().firebaseAnalytic->LogEvent(std::move(name));
    } else if (State().service) {
        State().service->LogEvent(std::move(name));
    }
}

void AnalyticManager::SetFirebaseUserID(std::string id) {
    if (!Guard()) return;
    State().firebaseAnalytic->SetFirebaseUserID(std::move(id));
}

void AnalyticManager::SetFirebaseUserPropeties(std::string key, std::string value) {
    if (!Guard()) return;
    if (State().showLog) {
        Engine::LogDebug(Engine::LogChannel::Analytics, "User Properties: Analytic: {} {}", key,
                         value);
    }
    State().firebaseAnalytic->SetFirebaseUserPropeties(std::move(key), std::move(value));
}

// Sends one event per entry. An id that matches an owned card is replaced by the card's kind, and
// the amount by its star or level: for a hero card "h1" with `characterId` "c9" and 6 stars, the
// event says "c9" and 6, whatever amount was passed. Without a save or inventory, ids and amounts
// go out as given.
void AnalyticManager::AnalyticEarnCurrency(const Engine::OrderedMap<std::string, float>& reward,
                                           std::string featureName) {
    const User* save = GameData::TrySave();
    const InventoryData* inventory = save ? save->inventory.TryGet() : nullptr;
    for (std::size_t i = 0; i < reward.Size(); ++i) {
        std::string id = reward.KeyAt(i);
        float amount = reward.ValueAt(i);
        // A hero or a piece of gear counts by its kind and its star or level.
        if (inventory) {
            // `Find` can return a slot that holds no card, so both the slot and its content are
            // tested before use.
            if (const auto* hero = inventory->characterCards.Find(id); hero && *hero) {
                amount = static_cast<float>((*hero)->star);
                id = (*hero)->characterId;
            } else if (const auto* gear = inventory->equipmentCards.Find(id); gear && *gear) {
                amount = static_cast<float>((*gear)->level);
                id = (*gear)->equipmentId;
            }
        }
        EventClaimCurrency event;
        event.virtual_currency_name = id;
        event.item_name = ItemName(id);
        event.feature_name = featureName;
        // Converting a float outside the int range is undefined, hence the clamp. The upper bound
        // is 2147483520 because it is the largest float below 2^31; the int maximum itself would
        // round up to 2147483648 and overflow. 12.9 becomes 12.
        event.value = static_cast<std::int32_t>(
            std::clamp(std::trunc(amount), -2147483648.0f, 2147483520.0f));
        LogEvent(event);
    }
}

void AnalyticManager::AnalyticSpendCurrency(const Engine::OrderedMap<std::string, float>& items,
                                            std::string featureName) {
    // One event is reused for all items, which works because each round overwrites all four
    // fields. A field added to the event must be set inside the loop as well. Ids are not looked
    // up in the inventory here.
    EventSpendCurrency event;
    for (std::size_t i = 0; i < items.Size(); ++i) {
        event.virtual_currency_name = items.KeyAt(i);
        event.item_name = ItemName(items.KeyAt(i));
        event.feature_name = featureName;
        event.value = std::trunc(items.ValueAt(i));
        LogEvent(event);
    }
}

void AnalyticManager::AnalyticsPurchaseInGame(
    std::string cost, const Engine::OrderedMap<std::string, float>& rewards) {
    std::string value;
    for (std::size_t i = 0; i < rewards.Size(); ++i) {
        // Builds pairs such as "gold-2.5;gem-0.5;", whose last semicolon is then stripped. No
        // rewards leaves the text empty, and the event is still sent.
        value += rewards.KeyAt(i) + "-" + FloatText(rewards.ValueAt(i)) + ";";
    }
    while (!value.empty() && value.back() == ';') value.pop_back();
    EventPurchaseInGame event;
    event.purchase_in_game_cost = std::move(cost);
    event.purchase_in_game_reward_value = std::move(value);
    LogEvent(event);
}

void AnalyticManager::AnalyticsSelectContent(std::string contentType, std::string itemId) {
    EventSelectContent event;
    event.content_type = std::move(contentType);
    event.item_id = std::move(itemId);
    LogEvent(event);
}

void AnalyticManager::AnalyticsHeroesEvent(const InventoryCharacterCard* card,
                                           std::string feature) {
    if (!card) return;
    HeroesEvent event;
    const auto* texts = LocalizationManager::TryInstance();
    // Without texts the bare key is used, with no angle brackets, unlike `ItemName`.
    event.hero_name = texts ? texts->GetString("CHARACTER_" + card->characterId)
                            : "CHARACTER_" + card->characterId;
    event.hero_id = card->genId;
    event.hero_star = card->star;
    event.hero_from_feature = std::move(feature);
    LogEvent(event);
}

void AnalyticManager::AnalyticItemUserProperties(const Item& item) {
    SetFirebaseUserPropeties(item.itemId, FloatText(item.number));
}

void AnalyticManager::AnalyticItemsUserPropeties(const std::vector<Item>& items) {
    for (const Item& item : items) {
        // An item with number 0 sets no property, whereas the hero counts below do report zero.
        if (item.number != 0) AnalyticItemUserProperties(item);
    }
}

void AnalyticManager::AnalyticHeroesUserProperties(
    const std::vector<const InventoryCharacterCard*>& cards) {
    for (const int star : kStarCounts) {
        // Null cards are passed over. Cards with 4, 4 and 6 stars set `hero_4_stars` to "2",
        // `hero_6_stars` to "1" and the other counts to "0".
        const auto count = std::ranges::count_if(cards, [star](const InventoryCharacterCard* card) {
            return card && card->star == star;
        });
        SetFirebaseUserPropeties(fmt::format("hero_{}_stars", star), std::to_string(count));
    }
}

// Each property passes the guard by itself, so this has to run after `Init` has finished; earlier,
// each call only logs an error. Optional parts of the user are tested first, and their properties
// are left unset when absent.
void AnalyticManager::AnalyticUserLogIn(const User& user) {
    SetFirebaseUserID(user.id);
    SetFirebaseUserPropeties("env", GetENV(user.env));
    SetFirebaseUserPropeties("server_id", std::to_string(user.serverId));
    SetFirebaseUserPropeties("name", user.name);
    if (user.progress)
        SetFirebaseUserPropeties("vip_level", std::to_string(user.progress->currentLevelVip));
    SetFirebaseUserPropeties("first_login", AnalyticTexts::UtcDateTimeOfMs(user.firstLogin));
    SetFirebaseUserPropeties("last_login", AnalyticTexts::UtcDateTimeOfMs(user.lastLogin));
    if (user.eventData && user.eventData->thirtyDaysLogin) {
        SetFirebaseUserPropeties("day_login",
                                 std::to_string(user.eventData->thirtyDaysLogin->totalLoginDay));
    }
    // Builds a bracketed list of quoted times, ["…","…"]; a player without recorded days gets
    // "[]".
    std::string days;
    for (const std::int64_t day : user.dailyLogin) {
        if (!days.empty()) days += ",";
        days += "\"" + AnalyticTexts::UtcDateTimeOfMs(day) + "\"";
    }
    SetFirebaseUserPropeties("daily_login", "[" + days + "]");
    SetFirebaseUserPropeties("app_version", fmt::format("v{}.{}", HttpRequest::kBuildVersion,
                                                        HttpRequest::kBuildNumber));
    if (user.progress)
        SetFirebaseUserPropeties("payment_type", Engine::EnumName(user.progress->paymentType));
    if (!user.inventory) return;
    std::vector<Item> items;
    for (std::size_t i = 0; i < user.inventory->items.Size(); ++i) {
        items.emplace_back(user.inventory->items.KeyAt(i), user.inventory->items.ValueAt(i));
    }
    AnalyticItemsUserPropeties(items);
    std::vector<const InventoryCharacterCard*> cards;
    for (std::size_t i = 0; i < user.inventory->characterCards.Size(); ++i) {
        const auto& card = user.inventory->characterCards.ValueAt(i);
        // The list borrows pointers into `user`, which is enough because it is used only within
        // this call.
        if (card) cards.push_back(card.TryGet());
    }
    AnalyticHeroesUserProperties(cards);
}

const FeatureFlagMap& AnalyticManager::GetFirebaseConfigEnviroiment(std::string_view environment) {
    // Gives the function an empty map to refer to when there is no wrapper; returning a temporary
    // would leave the reference dangling.
    static const FeatureFlagMap none;
    if (!State().firebaseAnalytic) return none;
    return State().firebaseAnalytic->GetEVNConfig(environment);
}

std::string AnalyticManager::GetENV(std::optional<std::string_view> environment) {
    // An empty optional equals neither text, so it falls through to "DEV", as does "Beta", since
    // case counts.
    if (environment == "beta") return "STG";
    if (environment == "live") return "PRO";
    return "DEV";
}

SupportEventVariable& AnalyticManager::Marks() {
    auto& marks = State().marks;
    if (marks) return *marks;
    // The defaults are stored before anything is read, so each early return below leaves all four
    // marks false and cached. Preferences are not consulted again until the state is reset.
    marks.emplace();
    auto* preferences = GameData::TryPreferences();
    if (!preferences) return *marks;
    boost::system::error_code error;
    const auto value = boost::json::parse(preferences->GetString(kMarksKey), error);
    if (error || !value.is_object()) return *marks;
    const auto flag = [&value](std::string_view name) {
        const auto* member = value.get_object().if_contains(name);
        // A member that is missing or isn't a bool counts as false, so the marks still load when
        // the stored object lacks one of them.
        return member && member->is_bool() && member->get_bool();
    };
    marks->isFirstOpen = flag("isFirstOpen");
    marks->firstLoadingData_start = flag("firstLoadingData_start");
    marks->firstLoadingData_complete = flag("firstLoadingData_complete");
    marks->firstLoading = flag("firstLoading");
    return *marks;
}

void AnalyticManager::SaveMarks() {
    auto* preferences = GameData::TryPreferences();
    if (!preferences) return;
    // `Marks` loads the stored values first if nobody has yet, so saving doesn't overwrite them
    // with defaults. Changes made through its reference reach the device only through this method.
    const SupportEventVariable& marks = Marks();
    preferences->SetString(kMarksKey,
                           boost::json::serialize(boost::json::object{
                               {"isFirstOpen", marks.isFirstOpen},
                               {"firstLoadingData_start", marks.firstLoadingData_start},
                               {"firstLoadingData_complete", marks.firstLoadingData_complete},
                               {"firstLoading", marks.firstLoading}}));
}

}  // namespace Velkar
