// The timed events of a player: their end times, the spend gift's milestones and the online-time
// rewards of the first three days.

#include <algorithm>
#include <string>

#include "sandbox/boot/account.h"
#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

constexpr std::int64_t kOnlineRewardDays = 3;
constexpr std::int64_t kOneSecondMs = 1000;
constexpr std::int64_t kClaimAll = -1;

// How many days a timed event runs from the day it is (re)started.
std::int64_t RunDays(std::string_view eventId) {
    if (eventId == "FreeRewards") return 1;
    if (eventId == "IdleChestReward" || eventId == "ArenaReward") return 3;
    if (eventId == "CollectHeroes") return 14;
    return 7;
}

std::string EventIdOf(const json::object& unit) {
    const json::value* id = unit.if_contains("eventId");
    if (id != nullptr && id->is_string()) return std::string(id->as_string());
    return std::to_string(IntOf(unit, "eventId"));
}

// A timed event that has run out starts again, so that the player always has events to see;
// an end of 0 stays: that event never ends.
void RestartEndedEvents(Server& server, Account& account) {
    json::array& list = ArrayAt(ObjectAt(account.save, "events"), "eventList");
    const std::int64_t now = server.Now();
    for (json::value& value : list) {
        if (!value.is_object()) continue;
        json::object& unit = value.as_object();
        const std::int64_t end = IntOf(unit, "endTime");
        if (end == 0 || end > now) continue;
        unit["endTime"] = ServerDayStart(now) + RunDays(EventIdOf(unit)) * DayMs;
    }
    // The free-ad rewards start over every day.
    json::object& ads = ObjectAt(ObjectAt(account.save, "progress"), "freeAdReward");
    if (IntOf(ads, "resetTime") <= now) {
        const bool started = ads.contains("resetTime") && IntOf(ads, "resetTime") > 1;
        ads["resetTime"] = ServerDayStart(now) + DayMs;
        if (started) {
            for (json::value& row : ArrayAt(ads, "progresses")) {
                if (!row.is_object()) continue;
                row.as_object()["acquireNumber"] = 0;
                row.as_object()["isClaimed"] = false;
            }
        }
    }
}

// ---- Spend gift ----

json::array& ClaimedMilestones(Account& account) {
    return ArrayAt(account.Feature("consumption"), "claimed");
}

bool MilestoneClaimed(Account& account, std::int64_t milestone) {
    for (const json::value& claimed : ClaimedMilestones(account))
        if (claimed.is_int64() && claimed.as_int64() == milestone) return true;
    return false;
}

std::int64_t PaymentPoints(Account& account) {
    return IntOf(ObjectAt(account.save, "progress"), "paymentPoint");
}

std::int64_t EventEnd(Account& account, std::string_view eventId) {
    for (const json::value& value : ArrayAt(ObjectAt(account.save, "events"), "eventList"))
        if (value.is_object() && EventIdOf(value.as_object()) == eventId)
            return IntOf(value.as_object(), "endTime");
    return 0;
}

// The milestones in the configuration's order of points, with what each gives.
json::array Milestones(Context& context) {
    std::vector<const json::object*> rows;
    for (const json::value& row : ConfigRows(context.server, "GiftConsumption"))
        if (row.is_object()) rows.push_back(&row.as_object());
    StableSort(rows, [](const json::object* a, const json::object* b) {
        return IntOf(*a, "milestone") < IntOf(*b, "milestone");
    });
    json::array milestones;
    for (const json::object* row : rows) {
        json::array rewards;
        for (const auto& [itemId, amount] : ParseItems(TextOf(*row, "reward")))
            rewards.push_back(json::object{{"itemId", itemId}, {"number", amount}});
        const std::int64_t points = IntOf(*row, "milestone");
        milestones.push_back(
            json::object{{"milestone", points},
                         {"rewards", std::move(rewards)},
                         {"isClaimed", MilestoneClaimed(context.Player(), points)}});
    }
    return milestones;
}

HttpResponse ConsumptionData(Context& context) {
    return Ok(context, {{"paymentPoint", PaymentPoints(context.Player())},
                        {"endTime", EventEnd(context.Player(), "Consumption")},
                        {"milestones", Milestones(context)}});
}

// The claim names no milestone: it takes the first one not claimed yet, once it is reached.
HttpResponse ClaimConsumption(Context& context) {
    Account& account = context.Player();
    const json::array milestones = Milestones(context);
    for (const json::value& value : milestones) {
        const json::object& milestone = value.as_object();
        if (BoolOf(milestone, "isClaimed")) continue;
        const std::int64_t points = IntOf(milestone, "milestone");
        if (PaymentPoints(account) < points) return RefuseNotReached("STRING_NOT_ENOUGH_SPENT");
        ItemList gains;
        for (const json::value& reward : milestone.at("rewards").as_array())
            gains.emplace_back(TextOf(reward.as_object(), "itemId"),
                               NumberOf(reward.as_object(), "number"));
        ClaimedMilestones(account).push_back(points);
        ItemChange items(account);
        items.Grant(gains);
        context.Changed();
        json::object members{{"milestones", Milestones(context)}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    }
    return RefuseNothingToClaim();
}

// ---- Online-time rewards ----

// Online time is counted from the first log-in; the event runs for three days after it.
std::int64_t OnlineSeconds(Context& context) {
    const std::int64_t first = IntOf(context.Player().save, "firstLogin", context.Now());
    return std::max<std::int64_t>(0, (context.Now() - first) / kOneSecondMs);
}

// Every configured reward appears in `claimed`, taken or not.
json::object OnlineState(Context& context) {
    const std::int64_t first = IntOf(context.Player().save, "firstLogin", context.Now());
    json::object& taken = ObjectAt(context.Player().Feature("onlineReward"), "claimed");
    json::object claimed;
    for (const json::value& row : ConfigRows(context.server, "OnlineRewardConfig")) {
        if (!row.is_object()) continue;
        const std::string id = std::to_string(IntOf(row.as_object(), "id"));
        claimed[id] = BoolOf(taken, id);
    }
    return {{"isValid", context.Now() < first + kOnlineRewardDays * DayMs},
            {"totalOnlineSeconds", OnlineSeconds(context)},
            {"claimed", std::move(claimed)}};
}

HttpResponse ClaimOnlineReward(Context& context) {
    const std::int64_t id = IntOf(context.Body(), "id");
    json::object& claimed = ObjectAt(context.Player().Feature("onlineReward"), "claimed");
    const std::int64_t online = OnlineSeconds(context);
    ItemList gains;
    bool known = false;
    for (const json::value& value : ConfigRows(context.server, "OnlineRewardConfig")) {
        if (!value.is_object()) continue;
        const json::object& row = value.as_object();
        const std::int64_t rowId = IntOf(row, "id");
        if (id != kClaimAll && rowId != id) continue;
        known = true;
        const std::string key = std::to_string(rowId);
        if (BoolOf(claimed, key) || online < IntOf(row, "totalTimeRequire")) continue;
        claimed[key] = true;
        for (auto& gain : ParseItems(TextOf(row, "reward"))) gains.push_back(std::move(gain));
    }
    if (!known) return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
    if (gains.empty())
        return id == kClaimAll ? RefuseNothingToClaim() : RefuseNotReached("STRING_ONLINE_LONGER");
    ItemChange items(context.Player());
    items.Grant(gains);
    context.Changed();
    json::object members = OnlineState(context);
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

void RegisterTimedEventRoutes(Router& router) {
    router.OnSignIn(RestartEndedEvents);
    router.Get("/api/v{version}/game/consumption", Access::Session, ConsumptionData);
    router.Get("/api/v{version}/game/consumption/milestone/claim", Access::Session,
               ClaimConsumption);
    router.Post(GameRoute("/claim/check/online-reward"), Access::Session,
                [](Context& context) { return Ok(context, OnlineState(context)); });
    router.Post(GameRoute("/claim/online-reward"), Access::Session, ClaimOnlineReward);
}

}  // namespace Velkar::Sandbox
