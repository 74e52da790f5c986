// Idle loot and fast rewards: the loot the formation earns per idle minute at the stage being
// fought, capped by the player's VIP idle time, claimed once or multiplied; and the daily fast
// rewards, the first free and later ones paid in gems, each worth two hours of idle loot.

#include <algorithm>
#include <cmath>

#include "sandbox/boot/player.h"
#include "sandbox/campaign/idle_event.h"
#include "sandbox/core/account_level.h"
#include "sandbox/core/content.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/events/quest_counts.h"
#include "sandbox/register.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace IdleError {
inline constexpr int BadMultiplier = 4201;
inline constexpr int NoUseLeft = 4202;
}  // namespace IdleError

// Times are kept in Unix milliseconds while the config's idle times are in seconds, so IdleSeconds
// divides by this.
constexpr std::int64_t SecondMs = 1000;
// Used when the config has no gameplay row or that row has no "idleEveryTime".
constexpr double DefaultPeriodSeconds = 60;
// A fast reward is worth this much idle time.
constexpr double FastRewardSeconds = 2 * 3600;
// Experience is a loot id like the others until GrantLoot, which turns it into account experience.
// The claim answers therefore have to report it apart from the bag items.
constexpr std::string_view ExperienceItem = "CUR3";
constexpr std::string_view PremiumItem = "HG";
// The ids an idle-loot multiplier applies to.
constexpr std::string_view Multiplied[] = {"CUR1", "CUR2", "CUR3", "CUR6"};
// The same value as IdleEventMultiple, so a request for 2 can mean the ad or the event.
// ClaimIdleReward tells them apart by whether the event runs.
constexpr int AdMultiplier = 2;
// The idle-chest event in the player's event list, by name or by number.
constexpr std::string_view IdleEventId = "IdleChestReward";
constexpr std::int64_t IdleEventNumber = 9;

// Callers keep the returned pointer in a local for the whole request, because the rows they work
// with are raw pointers into this document.
std::shared_ptr<const json::object> Config(Server& server) {
    return server.GetContent().Object("config/ALL_CONFIG.json");
}

// A missing table reads as an empty one, so callers can loop without a null check. The empty array
// is static because the returned reference must outlive the call.
const json::array& Table(const json::object& config, std::string_view name) {
    static const json::array none;
    const auto* table = config.if_contains(name);
    return table != nullptr && table->is_array() ? table->get_array() : none;
}

// Null when the table is missing or empty, or when its first entry is not an object.
const json::object* FirstRow(const json::object& config, std::string_view name) {
    const json::array& rows = Table(config, name);
    return !rows.empty() && rows[0].is_object() ? &rows[0].get_object() : nullptr;
}

// Merges by id so that a list holds one entry per id: adding 5 and then 3 of the same id leaves
// one entry of 8. Carried-over loot joins fresh loot this way.
void AddTo(ItemList& list, const std::string& id, double amount) {
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == id; });
    if (it == list.end()) {
        list.emplace_back(id, amount);
    } else {
        it->second += amount;
    }
}

// The reference points into the save itself, so writes through it change the account.
json::object& Progress(Account& account) {
    return ObjectAt(account.save, "progress");
}

// The VIP level is used as the row's index, not matched against a column of the row. The index is
// held inside the table: with 5 rows, level 9 reads row 4 and level -1 reads row 0. Null without
// rows, and callers then use their own defaults.
const json::object* VipRow(const json::object& config, const Account& account) {
    const json::array& rows = Table(config, "VipConfig");
    if (rows.empty()) return nullptr;
    const auto* progress = account.save.if_contains("progress");
    const std::int64_t vip =
        progress && progress->is_object() ? IntOf(progress->get_object(), "currentLevelVip") : 0;
    // The level is raised to 0 before the cast, since a negative number cast to an unsigned type
    // becomes huge and would pick the last row.
    const std::size_t index =
        std::min<std::size_t>(std::size_t(std::max<std::int64_t>(0, vip)), rows.size() - 1);
    return rows[index].is_object() ? &rows[index].get_object() : nullptr;
}

// The stage the idle battle fights: the first one after the last cleared.
const json::object* FoughtStage(const json::object& config, const Account& account) {
    // The account is const here, so a missing "lb" object counts as nothing cleared instead of
    // being created.
    const auto* lb = account.save.if_contains("lb");
    const std::int64_t cleared =
        lb && lb->is_object() ? IntOf(lb->get_object(), "currentAreaStage") : 0;
    const json::object* last = nullptr;
    // Takes the first row in table order with a greater id, which is the next stage as long as the
    // table is sorted by id. With stages 1, 2 and 3, cleared 1 gives 2. Cleared 3 finds no greater
    // id and stays on 3, so the loot goes on after the last stage. Null only when the table has no
    // usable row.
    for (const auto& row : Table(config, "WorldMapConfig")) {
        if (!row.is_object()) continue;
        last = &row.get_object();
        if (IntOf(row.get_object(), "id") > cleared) return last;
    }
    return last;
}

// The VIP factor of an idle reward id.
double VipFactor(const json::object* vip, std::string_view id) {
    // Without a VIP row, or without the column in it, the factor is 1 and the stage's rate stands
    // unchanged.
    if (vip == nullptr) return 1;
    if (id == "CUR1") return NumberOf(*vip, "idleMetalShard", 1);
    if (id == "CUR2") return NumberOf(*vip, "idleShinyOre", 1);
    if (id == ExperienceItem) return NumberOf(*vip, "idleExp", 1);
    if (id == "CUR6") return NumberOf(*vip, "idlePowerEssence", 1);
    return 1;
}

// Whole idle periods of the fought stage's loot over `seconds`.
ItemList StageLoot(const json::object& config, const Account& account, double seconds) {
    const json::object* gameplay = FirstRow(config, "GameplayConfig");
    // The lower bound of 1 second keeps a zero or negative "idleEveryTime" out of the division
    // below.
    const double period =
        std::max(1.0, gameplay ? NumberOf(*gameplay, "idleEveryTime", DefaultPeriodSeconds)
                               : DefaultPeriodSeconds);
    // Only full periods pay: 150 seconds at 60 per period give 2, and the other 30 seconds earn
    // nothing. Negative seconds count as 0.
    const double periods = std::floor(std::max(0.0, seconds) / period);
    ItemList loot;
    const json::object* stage = FoughtStage(config, account);
    if (stage == nullptr || periods <= 0) return loot;
    const json::object* vip = VipRow(config, account);
    for (const auto& [id, rate] : ParseItems(TextOf(*stage, "idleReward"))) {
        // The rate is multiplied out first and rounded down once at the end, so fractions add up
        // over the periods: rate 1.5 over 3 periods at factor 1.1 is 4.95 and pays 4. Rounding per
        // period would pay less.
        const double amount = std::floor(rate * periods * VipFactor(vip, id));
        // An id that earns less than one whole unit is left out of the list instead of appearing
        // with 0.
        if (amount > 0) AddTo(loot, id, amount);
    }
    return loot;
}

double MaxIdleSeconds(const json::object& config, const Account& account) {
    const json::object* vip = VipRow(config, account);
    // The fallback is 12 hours in seconds (43200), both without a VIP row and without the column.
    return vip ? NumberOf(*vip, "maxIdleTime", 12 * 3600) : 12 * 3600;
}

// Seconds counted for the loot: since the idle timer was set, at most the VIP maximum.
double IdleSeconds(const json::object& config, Account& account, std::int64_t now) {
    const json::object& idle = ObjectAt(Progress(account), "currentIdleReward");
    // "totalIdleTime" holds the moment the timer was last set, not a duration. A moment in the
    // future gives a negative difference, which the clamp turns into 0.
    const double since = double(now - IntOf(idle, "totalIdleTime")) / SecondMs;
    return std::clamp(since, 0.0, MaxIdleSeconds(config, account));
}

// What the idle run holds now: the carried-over loot and the minutes since the timer.
ItemList WaitingLoot(const json::object& config, Account& account, std::int64_t now) {
    // The VIP time limit applies to the newly earned part alone. The carried-over amounts are
    // added on top below, without the limit or the VIP factors.
    ItemList loot = StageLoot(config, account, IdleSeconds(config, account, now));
    const json::object& idle = ObjectAt(Progress(account), "currentIdleReward");
    // The carried-over loot is accepted in two shapes: an object of id to amount, or an array of
    // entries with "itemId" and "number". Entries of another type are skipped. A claim stores the
    // array shape.
    if (const auto* remain = idle.if_contains("remainRewards")) {
        if (remain->is_object()) {
            for (const auto& [id, amount] : remain->get_object())
                if (amount.is_number()) AddTo(loot, std::string(id), amount.to_number<double>());
        } else if (remain->is_array()) {
            for (const auto& entry : remain->get_array())
                if (entry.is_object())
                    AddTo(loot, TextOf(entry.get_object(), "itemId"),
                          NumberOf(entry.get_object(), "number"));
        }
    }
    return loot;
}

json::array ItemArray(const ItemList& items) {
    json::array out;
    for (const auto& [id, amount] : items)
        out.push_back(json::object{{"itemId", id}, {"number", amount}});
    return out;
}

// Grants the loot; experience goes to the account instead of the bag.
void GrantLoot(const json::object& config, Account& account, ItemChange& change,
               const ItemList& loot) {
    // Experience is taken out first, and the remaining items go to the change in a single grant.
    ItemList items;
    for (const auto& [id, amount] : loot) {
        if (id == ExperienceItem) {
            AddAccountExperience(config, account, amount);
        } else {
            items.emplace_back(id, amount);
        }
    }
    change.Grant(items);
}

// The loot waiting now; while the idle-chest event runs, its multiplier and its end.
HttpResponse CheckIdleReward(Context& context) {
    // Holds the document for the whole request, as `config` is a reference into it.
    const auto configDocument = Config(context.server);
    const json::object& config = *configDocument;
    Account& account = context.Player();
    // Looking does not touch the timer or the carried-over loot, so a later claim still pays what
    // is shown here plus what has been earned since.
    const ItemList loot = WaitingLoot(config, account, context.Now());
    const std::int64_t eventEnd = IdleEventEnd(account, context.Now());
    return Ok(context, json::object{{"rewards", ItemArray(loot)},
                                    {"multipleReward", eventEnd > 0 ? IdleEventMultiple : 1},
                                    {"multipleRewardEventEndTime", eventEnd}});
}

// Works out the waiting loot, multiplies it, grants it and restarts the timer. The loot has to be
// computed before the timer is written, since the timer is what it is counted from.
HttpResponse ClaimIdleReward(Context& context) {
    const auto configDocument = Config(context.server);
    const json::object& config = *configDocument;
    Account& account = context.Player();
    const std::int64_t multiple = IntOf(context.Body(), "multiple", 1);
    // True when the running event covers the requested multiplier. The claim is then not booked as
    // an ad claim further down.
    const bool eventMultiple =
        multiple == IdleEventMultiple && IdleEventEnd(account, context.Now()) > 0;
    // Refused before anything is granted or reset, so the waiting loot is kept. A request without
    // "multiple" counts as 1.
    if (multiple != 1 && multiple != AdMultiplier && !eventMultiple)
        return Refuse(400, IdleError::BadMultiplier, "STRING_IDLE_MULTIPLIER_REFUSED");
    // One moment serves both the loot and the new timer, so no time between the two is counted
    // twice or lost.
    const std::int64_t now = context.Now();
    ItemList loot = WaitingLoot(config, account, now);
    // Ids outside the Multiplied list keep their single amount. The multiplier covers carried-over
    // loot as well, because that is already part of the list.
    for (auto& [id, amount] : loot)
        if (std::find(std::begin(Multiplied), std::end(Multiplied), id) != std::end(Multiplied))
            amount *= double(multiple);
    ItemChange change(account);
    GrantLoot(config, account, change, loot);
    json::object& progress = Progress(account);
    json::object& idle = ObjectAt(progress, "currentIdleReward");
    // The timer restarts at the claim, so the seconds of an unfinished period are dropped:
    // claiming after 150 seconds at 60 per period pays 2 periods and starts again from 0.
    idle["startIdleTime"] = now;
    idle["totalIdleTime"] = now;
    // The carried-over loot was part of this claim and would be paid again if it stayed.
    idle["remainRewards"] = json::array{};
    idle["claimedNumber"] = IntOf(idle, "claimedNumber") + 1;
    // Only a watched ad counts against the day's doubled claims, not the event's multiplier.
    if (multiple == AdMultiplier && !eventMultiple)
        idle["multipleRewardUsed"] = IntOf(idle, "multipleRewardUsed") + 1;
    CountQuestActivity(context.server, account, "CollectLoot");
    json::object answer;
    change.WriteTo(answer);
    // Experience did not pass through the ItemChange, so its amount is added to the rewards by
    // hand, multiplier included.
    json::object& granted = ObjectAt(answer, "rewards");
    for (const auto& [id, amount] : loot)
        if (id == ExperienceItem) granted[id] = amount;
    answer["startIdleTime"] = now;
    answer["totalIdleTime"] = now;
    // Level and experience are read after GrantLoot, so they already include what this claim
    // added.
    answer["newLevel"] = IntOf(progress, "currentLevel", 1);
    answer["currentExp"] = IntOf(progress, "currentExp");
    answer["multipleRewardUsed"] = IntOf(idle, "multipleRewardUsed");
    answer["claimedNumber"] = IntOf(idle, "claimedNumber");
    return Ok(context, std::move(answer));
}

// The price row of the next use: row i prices the use after i uses; the last row beyond.
const json::object* PriceRow(const json::object& config, std::int64_t used) {
    const json::array& rows = Table(config, "FastRewardConfig");
    // Without price rows there is no price, and ClaimFastReward charges nothing.
    if (rows.empty()) return nullptr;
    const std::size_t index =
        std::min<std::size_t>(std::size_t(std::max<std::int64_t>(0, used)), rows.size() - 1);
    return rows[index].is_object() ? &rows[index].get_object() : nullptr;
}

// Checks the day's count, takes the price, then grants the loot and raises the count. A refusal at
// either check returns before loot or count change. The idle timer is not touched, so the waiting
// idle loot goes on growing independently.
HttpResponse ClaimFastReward(Context& context) {
    const auto configDocument = Config(context.server);
    const json::object& config = *configDocument;
    Account& account = context.Player();
    json::object& progress = Progress(account);
    json::object& fast = ObjectAt(progress, "currentFastReward");
    const std::int64_t used = IntOf(fast, "getRewardCount");
    const json::object* vip = VipRow(config, account);
    // The VIP row sets how many fast rewards a day allows; without a row it is 1. With "godSpeed"
    // 3, the counts 0, 1 and 2 pass and 3 is refused.
    const std::int64_t perDay = vip ? IntOf(*vip, "godSpeed") : 1;
    if (used >= perDay) return Refuse(400, IdleError::NoUseLeft, "STRING_EXCEED_DAILY_USES");
    const bool byAds = BoolOf(context.Body(), "isWatchAds");
    ItemChange change(account);
    // A claim by ad skips the price but still uses up one of the day's fast rewards.
    if (!byAds) {
        double price = 0;
        if (const json::object* row = PriceRow(config, used)) {
            // The amounts of the cost text are summed whatever their ids, and the sum is charged
            // in PremiumItem.
            for (const auto& [id, amount] : ParseItems(TextOf(*row, "cost"))) price += amount;
        }
        // A price of 0 needs no payment, which is how a free use passes. Paying comes before
        // granting, so a player who cannot pay gets nothing and keeps the use.
        if (price > 0 && !change.Pay({{std::string(PremiumItem), price}})) return RefuseNotEnough();
    }
    // With the default period of 60 seconds, 7200 seconds make 120 periods. The VIP idle-time
    // limit does not apply here.
    const ItemList loot = StageLoot(config, account, FastRewardSeconds);
    GrantLoot(config, account, change, loot);
    fast["getRewardCount"] = used + 1;
    CountQuestActivity(context.server, account, "UseFastReward");
    json::object answer;
    change.WriteTo(answer);
    json::object totals;
    for (const auto& [id, amount] : loot) {
        // Bag items are reported as the total held after the grant, experience as the amount just
        // gained.
        totals[id] = id == ExperienceItem ? amount : ItemAmount(account, id);
    }
    answer["items"] = std::move(totals);
    answer["fastRewardCount"] = used + 1;
    answer["updateCur"] = json::object{};
    answer["newLevel"] = IntOf(progress, "currentLevel", 1);
    answer["currentExp"] = IntOf(progress, "currentExp");
    return Ok(context, std::move(answer));
}

// A new day gives back the day's fast rewards and sets the next reset.
void ResetFastRewards(Server& server, Account& account) {
    // Runs through the router's new-day hook. "getRewardCount" is the number ClaimFastReward
    // compares with the daily allowance and uses to pick the price row, so clearing it also
    // returns the price to the first row.
    json::object& fast = ObjectAt(Progress(account), "currentFastReward");
    fast["getRewardCount"] = 0;
    fast["dayResetReward"] = ServerDayStart(server.Now()) + DayMs;
}

}  // namespace

// Neither reads nor resets the idle timer and does not apply the VIP time limit: the caller's
// `seconds` are counted as given. Without a config document the list is empty.
ItemList IdleStageLoot(Server& server, const Account& account, double seconds) {
    const auto config = Config(server);
    return config ? StageLoot(*config, account, seconds) : ItemList{};
}

std::int64_t IdleEventEnd(const Account& account, std::int64_t now) {
    const json::value* events = account.save.if_contains("events");
    const json::value* list = events != nullptr && events->is_object()
                                  ? events->get_object().if_contains("eventList")
                                  : nullptr;
    // An account without an event list has no running event.
    if (list == nullptr || !list->is_array()) return 0;
    // Goes on past entries of this event that have already ended, so a later entry that still runs
    // is found.
    for (const json::value& value : list->get_array()) {
        if (!value.is_object()) continue;
        const json::object& unit = value.get_object();
        // The event is recognised by its text id or its number, since the list may hold either
        // form.
        const json::value* id = unit.if_contains("eventId");
        const bool idle = id != nullptr && ((id->is_string() && id->get_string() == IdleEventId) ||
                                            (id->is_int64() && id->get_int64() == IdleEventNumber));
        // An end of 0 would mean an event without end; the multiplier event always has one.
        const std::int64_t end = IntOf(unit, "endTime");
        // An event that ends exactly at `now` no longer runs.
        if (idle && end > now) return end;
    }
    return 0;
}

void RegisterCampaignRoutes(Router& router) {
    router.Post("/api/marketplace/game/claim/check/idle-reward", Access::Session, CheckIdleReward);
    router.Post(GameRoute("/claim/idle-reward"), Access::Session, ClaimIdleReward);
    router.Post(GameRoute("/claim/v2.1.0/fast-reward"), Access::Session, ClaimFastReward);
    // The daily count is reset by this hook alone; the claim route itself does not check the date.
    router.OnNewDay(ResetFastRewards);
}

}  // namespace Velkar::Sandbox
