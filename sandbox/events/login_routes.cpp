// The log-in events and timed reward events: the seven-day event, the seven- and thirty-day
// log-in rewards, the spend gift and the collect-heroes milestones. Log-in days advance with the
// player's server day.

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

namespace LoginEventError {
inline constexpr int UnknownRow = 4204;
}  // namespace LoginEventError

constexpr int kSevenDays = 7;
constexpr int kThirtyDays = 60;

json::object& EventSection(Account& account, std::string_view name) {
    return ObjectAt(ObjectAt(account.save, "eventData"), name);
}

// The seven-day event's days as the save keeps them, made on first sight: one reward a day
// for seven days from now, claimable once the player has logged in on that day.
json::object& SevenDayEvent(Context& context) {
    json::object& event = ObjectAt(context.Player().save, "sevenDays");
    // Days that are missing, of another type or empty are all rebuilt, so the code below can take
    // them as an array without checking again.
    if (!event.contains("days") || !event.at("days").is_array() ||
        event.at("days").as_array().empty()) {
        // The position is the day, so item ids may repeat, as CUR12 and CUR2 do. The number of
        // entries has to match kSevenDays, which sets the end time and caps the login count.
        static const ItemList rewards{{"CUR1", 30000}, {"CUR5", 40000}, {"CUR12", 1}, {"CUR2", 150},
                                      {"CUR6", 800},   {"CUR12", 2},    {"CUR2", 500}};
        json::array days;
        for (const auto& [itemId, number] : rewards) {
            days.push_back(json::object{
                {"itemId", itemId}, {"number", number}, {"isClaimed", false}, {"canClaim", false}});
        }
        event["days"] = std::move(days);
        // Counted from the start of the current server day, so the day the event is made is the
        // first of the seven, however late it is.
        event["endTime"] = ServerDayStart(context.Now()) + kSevenDays * DayMs;
        event["totalDaysLogin"] = 1;
        // What the week is worth, in the heart gems the screen names it in.
        event["price"] = json::object{{"itemId", "HG"}, {"number", 2980}};
        context.Changed();
    }
    const std::int64_t logged = IntOf(event, "totalDaysLogin");
    json::array& days = event["days"].as_array();
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (!days[i].is_object()) continue;
        json::object& day = days[i].as_object();
        // Worked out anew on each call: with 3 days logged and the first claimed, indexes 1 and 2
        // can be claimed and index 3 waits for a fourth login day. A day not claimed at once stays
        // claimable on later days.
        day["canClaim"] = static_cast<std::int64_t>(i) < logged && !BoolOf(day, "isClaimed");
    }
    return event;
}

// Pays every claimable day in one go, relying on SevenDayEvent to have refreshed the canClaim
// flags just before.
HttpResponse ClaimSevenDayEvent(Context& context) {
    json::object& event = SevenDayEvent(context);
    // The end is exclusive: a claim at the very moment of endTime is refused.
    if (context.Now() >= IntOf(event, "endTime")) return RefuseNothingToClaim();
    ItemList gains;
    for (const json::value& day : event["days"].as_array()) {
        if (day.is_object() && BoolOf(day.as_object(), "canClaim"))
            gains.emplace_back(TextOf(day.as_object(), "itemId"),
                               NumberOf(day.as_object(), "number"));
    }
    if (gains.empty()) return RefuseNothingToClaim();
    for (json::value& day : event["days"].as_array()) {
        // Picks the same days as the loop above, since canClaim has not changed in between. Both
        // flags are written so that the days in the reply show the new state without another
        // refresh.
        if (!day.is_object() || !BoolOf(day.as_object(), "canClaim")) continue;
        day.as_object()["isClaimed"] = true;
        day.as_object()["canClaim"] = false;
    }
    ItemChange items(context.Player());
    items.Grant(gains);
    // The route is a GET, yet it alters the save, so the handler reports the change itself.
    context.Changed();
    json::object members{{"days", event["days"]}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// The seven-day log-in claims the next day the player has logged in for.
HttpResponse ClaimSevenDaysLogin(Context& context) {
    json::object& login = EventSection(context.Player(), "sevenDaysLogin");
    const std::int64_t claimed = IntOf(login, "dayClaimed");
    // A count of 0 is read as 1, so the first day can be claimed before CountLoginDay has added
    // anything.
    const std::int64_t logged = std::max<std::int64_t>(1, IntOf(login, "totalLoginDay"));
    // The limit is the smaller of the login days and 7: with 6 claimed and 9 logged the seventh
    // day is paid, and after it nothing more.
    if (claimed >= std::min<std::int64_t>(logged, kSevenDays)) return RefuseNothingToClaim();
    const json::object* row =
        ConfigRow(context.server, "SevenDaysLoginConfig", "day", std::to_string(claimed + 1));
    // Without a configured row, day n pays 10000 times n, so day 3 gives 30000 CUR1. A row that is
    // found is used as it stands.
    const ItemList gains = row != nullptr ? ParseItems(TextOf(*row, "reward"))
                                          : ItemList{{"CUR1", 10000.0 * (claimed + 1)}};
    ItemChange items(context.Player());
    items.Grant(gains);
    login["dayClaimed"] = claimed + 1;
    login["totalLoginDay"] = logged;
    context.Changed();
    json::object dictReward;
    // Adds up gains of the same item, which plain assignment would overwrite: 100 and 50 of one id
    // are reported as 150.
    for (const auto& [itemId, amount] : gains)
        dictReward[itemId] = NumberOf(dictReward, itemId) + amount;
    json::object members{{"dictReward", std::move(dictReward)}, {"sevenDaysLogin", login}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// A day row of the thirty-day log-in ("NORMAL", the next day) or one of its chests
// ("ESPECIALLY", the next chest whose day has been reached).
HttpResponse ClaimThirtyDaysLogin(Context& context) {
    json::object& login = EventSection(context.Player(), "thirtyDaysLogin");
    const std::string type = TextOf(context.Body(), "type");
    const std::int64_t day = IntOf(context.Body(), "day");
    const std::int64_t logged = std::max<std::int64_t>(1, IntOf(login, "totalLoginDay"));
    ItemList gains;
    if (type == "NORMAL") {
        // With dayClaimed at 4 only day 5 passes. A repeated day 4 and a skipped-to day 6 are both
        // refused, so sending a request twice does not pay twice.
        if (day != IntOf(login, "dayClaimed") + 1)
            return RefuseAlreadyClaimed("STRING_CLAIM_THE_DAYS_IN_ORDER");
        // The next day in order may still lie ahead of the login count: with 5 logged and 5
        // claimed, day 6 is refused here.
        if (day > std::min<std::int64_t>(logged, kThirtyDays))
            return RefuseNotReached("STRING_COME_BACK_TOMORROW");
        const json::object* row =
            ConfigRow(context.server, "ThirtydayConfig", "day", std::to_string(day));
        // The fallback grows by 1000 a day from a base of 10000, so day 5 pays 15000 CUR1.
        gains = row != nullptr ? ParseItems(TextOf(*row, "reward"))
                               : ItemList{{"CUR1", 10000.0 + 1000.0 * day}};
        login["dayClaimed"] = day;
    } else if (type == "ESPECIALLY") {
        const json::array& chests = ConfigRows(context.server, "ThirtyDailyBaner");
        // The number of chests claimed is also the index of the next one: after 2 claims the third
        // row is due. Chests are thus paid in the order of the configuration, and none can be
        // skipped.
        const std::int64_t next = IntOf(login, "totalEspeciallyClaimed");
        if (next >= static_cast<std::int64_t>(chests.size()) ||
            !chests[static_cast<std::size_t>(next)].is_object())
            return RefuseNothingToClaim();
        const json::object& chest = chests[static_cast<std::size_t>(next)].as_object();
        // The requested day must be that of the due chest; naming another chest's day is refused
        // instead of paying the due one.
        if (IntOf(chest, "day") != day)
            return Refuse(400, LoginEventError::UnknownRow, "STRING_CLAIM_THE_DAYS_IN_ORDER");
        // Measured by the days claimed, not the days logged in: a chest for day 7 needs the normal
        // reward of day 7 to be taken first.
        if (IntOf(login, "dayClaimed") < day) return RefuseNotReached("STRING_COME_BACK_TOMORROW");
        gains = ParseItems(TextOf(chest, "reward"));
        login["totalEspeciallyClaimed"] = next + 1;
    } else {
        return Refuse(400, ErrorCode::BadRequest, "type must be NORMAL or ESPECIALLY");
    }
    // Reached only by an accepted claim, since the refusals have returned above. It stores the
    // minimum of 1 applied when the count was read.
    login["totalLoginDay"] = logged;
    ItemChange items(context.Player());
    items.Grant(gains);
    json::object dictReward;
    for (const auto& [itemId, amount] : gains)
        dictReward[itemId] = NumberOf(dictReward, itemId) + amount;
    json::object members{{"thirtyDaysLogin", login}, {"dictReward", std::move(dictReward)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// The spend gift counts the player's payment points; each row is claimed once its milestone
// is reached.
HttpResponse ClaimGiftConsumption(Context& context) {
    Account& account = context.Player();
    const std::string configId = TextOf(context.Body(), "configId");
    const json::object* row = ConfigRow(context.server, "GiftConsumption", "configId", configId);
    if (row == nullptr) return Refuse(400, LoginEventError::UnknownRow, "STRING_EVENT_NOT_FOUND");
    json::object& gift = account.Feature("giftConsumption");
    json::array& claimed = ArrayAt(gift, "claimed");
    // The total is compared but not used up: at 500 points, rows with milestones 100 and 300 can
    // both be claimed.
    const double spent = NumberOf(ObjectAt(account.save, "progress"), "paymentPoint");
    // Claims are kept by configId, so reordering the rows does not disturb them. This test
    // precedes the milestone test, so a claimed row is answered as claimed whatever the total.
    for (const json::value& id : claimed) {
        if (id.is_string() && id.as_string() == configId) return RefuseAlreadyClaimed();
    }
    if (spent < NumberOf(*row, "milestone")) return RefuseNotReached("STRING_NOT_ENOUGH_SPENT");
    // Set by the first accepted claim and kept by later ones, so further claims do not push the
    // end back.
    if (!gift.contains("endTime")) gift["endTime"] = ServerDayStart(context.Now()) + 30 * DayMs;
    claimed.push_back(json::string(configId));
    ItemChange items(account);
    items.Grant(ParseItems(TextOf(*row, "reward")));
    // Built after the id is added, so the count and the list include this claim.
    json::object members{{"totalPurchased", spent},
                         {"totalClaimed", static_cast<std::int64_t>(claimed.size())},
                         {"endTime", gift["endTime"]},
                         {"claimed", claimed}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// The collect-heroes event counts the distinct heroes the player owns.
json::object& CollectHeroes(Context& context) {
    Account& account = context.Player();
    json::object& event = ObjectAt(account.save, "collectHeroes");
    // An end time of 0 is taken as unset, so the fourteen days start with the first request that
    // finds none.
    if (!event.contains("endTime") || IntOf(event, "endTime") == 0) {
        event["endTime"] = ServerDayStart(context.Now()) + 14 * DayMs;
        context.Changed();
    }
    std::vector<std::string> kinds;
    const json::object& inventory = ObjectAt(account.save, "inventory");
    if (const auto* heroes = inventory.if_contains("heroResponseDtos");
        heroes && heroes->is_array()) {
        for (const json::value& hero : heroes->as_array()) {
            if (!hero.is_object()) continue;
            const std::string kind = TextOf(hero.as_object(), "followerId");
            // Copies of a hero count once: owning A, A and B gives 2. Heroes without a followerId
            // are left out.
            if (!kind.empty() && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                kinds.push_back(kind);
        }
    }
    json::object progress;
    for (const json::value& row : ConfigRows(context.server, "CollectHeroesQuestConfig")) {
        // Every row gets the same count, and the milestones alone tell the rows apart. Progress is
        // rebuilt from the inventory on each call, so only a newly set end time is reported as a
        // change.
        if (row.is_object()) progress[TextOf(row.as_object(), "id")] = kinds.size();
    }
    event["progress"] = std::move(progress);
    ObjectAt(event, "milestoneClaimed");
    return event;
}

HttpResponse ClaimCollectHeroesMilestone(Context& context) {
    // The default of -1 sends a request without an index to the refusal below instead of to the
    // first row.
    const std::int64_t index = IntOf(context.Body(), "index", -1);
    const json::array& rows = ConfigRows(context.server, "CollectHeroesQuestConfig");
    if (index < 0 || index >= static_cast<std::int64_t>(rows.size()) ||
        !rows[static_cast<std::size_t>(index)].is_object())
        return Refuse(400, LoginEventError::UnknownRow, "STRING_EVENT_NOT_FOUND");
    const json::object& row = rows[static_cast<std::size_t>(index)].as_object();
    // Called for its fresh progress, so heroes gained since the last look count towards the
    // milestone.
    json::object& event = CollectHeroes(context);
    const std::string id = TextOf(row, "id");
    json::object& claimed = ObjectAt(event, "milestoneClaimed");
    // Keyed by the row's id and not by the requested index, so a claim stays with its row if the
    // configuration is reordered.
    if (BoolOf(claimed, id)) return RefuseAlreadyClaimed();
    if (NumberOf(event["progress"].as_object(), id) < NumberOf(row, "milestone"))
        return RefuseNotReached("STRING_COLLECT_MORE_HEROES");
    claimed[id] = true;
    ItemChange items(context.Player());
    items.Grant(ParseItems(TextOf(row, "rewards")));
    json::object members;
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// A new server day is one more log-in day for every log-in event; the save already counts the
// day the player first came.
void CountLoginDay(Server&, Account& account) {
    json::object& seen = account.Feature("loginDays");
    // The first call only sets the flag and adds nothing; each later call adds one day. A saved
    // count of 1 is thus still 1 after the first call and 2 after the second.
    if (!BoolOf(seen, "started")) {
        seen["started"] = true;
        return;
    }
    for (const std::string_view name : {"sevenDaysLogin", "thirtyDaysLogin"}) {
        json::object& login = EventSection(account, name);
        // Not capped here; the claim handlers apply their own limits when they read the count.
        login["totalLoginDay"] = IntOf(login, "totalLoginDay") + 1;
    }
    json::object& event = ObjectAt(account.save, "sevenDays");
    // An event that has not been opened has no count yet and is left alone, since SevenDayEvent
    // starts it at 1. The cap of 7 matches the number of daily rewards.
    if (event.contains("totalDaysLogin"))
        event["totalDaysLogin"] =
            std::min<std::int64_t>(kSevenDays, IntOf(event, "totalDaysLogin") + 1);
}

}  // namespace

void RegisterLoginEventRoutes(Router& router) {
    router.Get(GameRoute("/personal-event/seven-days"), Access::Session, [](Context& context) {
        return Ok(context, {{"sevenDays", SevenDayEvent(context)}});
    });
    router.Get(GameRoute("/personal-event/seven-days/claim"), Access::Session, ClaimSevenDayEvent);
    router.Get(GameRoute("/claim/seven-days-login-reward"), Access::Session, ClaimSevenDaysLogin);
    router.Post(GameRoute("/claim/thirty-days-login-reward"), Access::Session,
                ClaimThirtyDaysLogin);
    router.Post(GameRoute("/claim/gift-consumption"), Access::Session, ClaimGiftConsumption);
    router.Get(GameRoute("/personal-event/collect-heroes"), Access::Session, [](Context& context) {
        return Ok(context, {{"collectHeroesData", CollectHeroes(context)}});
    });
    router.Post(GameRoute("/personal-event/collect-heroes/claim-milestone"), Access::Session,
                ClaimCollectHeroesMilestone);
    // Apart from the minimum of 1, login counts rise only through this hook, so without it no
    // later day would become claimable.
    router.OnNewDay(CountLoginDay);
}

}  // namespace Velkar::Sandbox
