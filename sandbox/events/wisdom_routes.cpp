// The challenge of wisdom: pages of quests that open a day apart, special chests of wisdom
// points ("CWP") and pass milestones of honour-medal experience ("HME") whose premium half opens
// once the event's pass is bought. Quests show the sample progress of the served table.

#include <algorithm>
#include <string>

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

// Key of the player's feature object for this event. It holds "startDay" and three lists of claims
// with different contents: quest ids in "quests", milestone ids in "milestones", and table
// positions counted from 0 in "specials".
constexpr std::string_view kFeature = "challengeWisdom";
constexpr std::string_view kWisdomPoint = "CWP";
constexpr std::string_view kHonorMedal = "HME";
constexpr std::int64_t kVeteranDaysIn = 1;

json::array Items(std::string_view text) {
    json::array items;
    for (const auto& [id, amount] : ParseItems(text))
        items.push_back(json::object{{"itemId", id}, {"number", amount}});
    return items;
}

// Matches whole-number entries only; an id held as text or as a floating-point value is passed
// over. This also applies to the ids a request sends to ClaimMilestones.
bool Has(const json::array& list, std::int64_t value) {
    for (const json::value& entry : list)
        if (entry.is_int64() && entry.as_int64() == value) return true;
    return false;
}

// Cuts any fraction instead of rounding, so a balance of 99.9 would not reach a threshold of 100.
std::int64_t Whole(Account& account, std::string_view item) {
    return static_cast<std::int64_t>(ItemAmount(account, item));
}

// Looks the event up in the save's own event list and gives 0 if it is not there. State takes a
// non-zero result as the sign of a player who arrives part-way, so the 0 carries meaning beyond a
// missing time.
std::int64_t EventEnd(Account& account) {
    for (const json::value& value : ArrayAt(ObjectAt(account.save, "events"), "eventList")) {
        if (!value.is_object()) continue;
        const json::value* id = value.as_object().if_contains("eventId");
        if (id && id->is_string() && id->as_string() == "ChallengeWisdom")
            return IntOf(value.as_object(), "endTime");
    }
    return 0;
}

// The pass counts as bought once its purchase list in the save has at least one entry. It is
// looked up on each call and not copied into the event state, so a purchase shows at the next
// request.
bool Premium(Account& account) {
    const json::object& bought = ObjectAt(ObjectAt(account.save, "iapData"), "totalBuyTimes");
    const json::value* list = bought.if_contains("ChallengeWisdom");
    return list && list->is_array() && !list->as_array().empty();
}

// The veteran is a day into the event, so two pages are open. She has claimed the first quest
// of each open page (the wisdom points and medals her save holds are their rewards), opened the
// chests those points reach and taken the first milestone they reach; the next quest, chest and
// milestones are hers to claim.
void StartPartWay(Context& context, json::object& state) {
    // Moving the start back one day puts the opening of page 2 at the start of the current day,
    // while page 3 opens a day later.
    const std::int64_t start = IntOf(state, "startDay") - kVeteranDaysIn * DayMs;
    state["startDay"] = start;
    json::array quests;
    std::int64_t lastPage = 0;
    for (const json::value& value : ConfigRows(context.server, "ChallengeWisdomQuestConfig")) {
        if (!value.is_object()) continue;
        const json::object& row = value.as_object();
        const std::int64_t page = IntOf(row, "page");
        // Lets through the first row of each open page, which needs the table grouped by page:
        // pages 1, 1, 2, 2, 3 yield the first and third rows while page 3 is closed. As lastPage
        // is set before the progress test, an unfinished first quest is not replaced by the second
        // one of its page.
        if (page == lastPage || start + (page - 1) * DayMs > context.Now()) continue;
        lastPage = page;
        if (IntOf(row, "progress") >= IntOf(row, "requireNumber"))
            quests.push_back(IntOf(row, "questId"));
    }
    Account& account = context.Player();
    const std::int64_t points = Whole(account, kWisdomPoint);
    json::array specials;
    std::int64_t index = 0;
    // Special chests have no id, so their position is what gets saved. With 120 points and chests
    // at 50, 100 and 150, positions 0 and 1 are marked as opened. Inserting a chest in the middle
    // of the table would shift saved claims.
    for (const json::value& value : ConfigRows(context.server, "ChallengeWisdomSpecialConfig")) {
        if (value.is_object() && IntOf(value.as_object(), "point") <= points)
            specials.push_back(index);
        ++index;
    }
    const std::int64_t medals = Whole(account, kHonorMedal);
    json::array milestones;
    for (const json::value& value : ConfigRows(context.server, "ChallengeWisdomMilestoneConfig")) {
        if (!value.is_object() || IntOf(value.as_object(), "milestone") > medals) continue;
        milestones.push_back(IntOf(value.as_object(), "id"));
        // Stops at the first milestone in table order that the medals reach; others they also
        // reach stay unclaimed.
        break;
    }
    state["quests"] = std::move(quests);
    state["specials"] = std::move(specials);
    state["milestones"] = std::move(milestones);
}

json::object& State(Context& context) {
    json::object& state = context.Player().Feature(kFeature);
    if (!state.contains("startDay")) {
        // Must be set before StartPartWay runs, which reads this day and moves it back. Its
        // presence also marks the state as set up, so the part-way claims are filled in once and
        // later calls cannot overwrite real ones.
        state["startDay"] = ServerDayStart(context.Now());
        // A player whose save lists the event already (the veteran) arrives part-way through.
        if (EventEnd(context.Player()) != 0) StartPartWay(context, state);
        context.Changed();
    }
    return state;
}

// Pages count from 1, so page 1 opens at startDay itself and page 3 two days later.
std::int64_t PageUnlock(Context& context, std::int64_t page) {
    return IntOf(State(context), "startDay") + (page - 1) * DayMs;
}

// The claimed flag is read from the state at the time of the call, so ClaimQuest has to record the
// claim before it builds this object for its reply. Progress above the requirement is shown
// capped: 7 of 5 appears as 5.
json::object Quest(Context& context, const json::object& row) {
    const std::int64_t id = IntOf(row, "questId");
    const std::int64_t require = IntOf(row, "requireNumber");
    return {{"questId", id},
            {"questType", TextOf(row, "questType")},
            {"progressNumber", std::min(IntOf(row, "progress"), require)},
            {"requireNumber", require},
            {"isClaimed", Has(ArrayAt(State(context), "quests"), id)},
            {"rewards", Items(TextOf(row, "rewards"))},
            {"requires", json::array{std::to_string(require)}}};
}

json::array Pages(Context& context) {
    json::array pages;
    for (const json::value& value : ConfigRows(context.server, "ChallengeWisdomQuestConfig")) {
        if (!value.is_object()) continue;
        const std::int64_t page = IntOf(value.as_object(), "page");
        // Adds pages until the row's own page exists, so rows may come in any page order. If the
        // first row belongs to page 3, pages 1 to 3 are created, and a page that no row names
        // keeps an empty quest list. Page numbers must start at 1, since page - 1 is the index
        // used below.
        while (static_cast<std::int64_t>(pages.size()) < page) {
            const std::int64_t number = static_cast<std::int64_t>(pages.size()) + 1;
            const std::int64_t unlock = PageUnlock(context, number);
            pages.push_back(json::object{{"page", number},
                                         {"quests", json::array{}},
                                         {"isUnlock", unlock <= context.Now()},
                                         {"timeUnlock", unlock}});
        }
        pages[static_cast<std::size_t>(page - 1)].as_object()["quests"].as_array().push_back(
            Quest(context, value.as_object()));
    }
    return pages;
}

// Each milestone has a single claimed flag for its free and premium rewards together, and both
// lists are shown whether or not the pass is held.
json::array Milestones(Context& context) {
    json::array rows;
    for (const json::value& value : ConfigRows(context.server, "ChallengeWisdomMilestoneConfig")) {
        if (!value.is_object()) continue;
        const json::object& row = value.as_object();
        rows.push_back(json::object{
            {"id", IntOf(row, "id")},
            {"milestone", IntOf(row, "milestone")},
            {"freeRewards", Items(TextOf(row, "freeRewards"))},
            {"premiumRewards", Items(TextOf(row, "premiumRewards"))},
            {"isClaimed", Has(ArrayAt(State(context), "milestones"), IntOf(row, "id"))}});
    }
    return rows;
}

json::array Specials(Context& context) {
    json::array rows;
    std::int64_t index = 0;
    for (const json::value& value : ConfigRows(context.server, "ChallengeWisdomSpecialConfig")) {
        if (!value.is_object()) continue;
        const json::object& row = value.as_object();
        rows.push_back(
            json::object{{"point", IntOf(row, "point")},
                         {"rewards", Items(TextOf(row, "rewards"))},
                         {"isClaimed", Has(ArrayAt(State(context), "specials"), index)}});
        ++index;
    }
    return rows;
}

// Points and medals are the account's item balances, not event state, so anything that changes
// those items moves the event's progress too. The lists read their claims through State, so asking
// for this data can start the event.
HttpResponse Data(Context& context) {
    Account& account = context.Player();
    return Ok(context,
              {{"challengeWisdom", json::object{{"endTime", EventEnd(account)},
                                                {"pages", Pages(context)},
                                                {"milestones", Milestones(context)},
                                                {"specialMilestones", Specials(context)},
                                                {"wisdomPoint", Whole(account, kWisdomPoint)},
                                                {"honorMedalExp", Whole(account, kHonorMedal)},
                                                {"isPremium", Premium(account)}}}});
}

HttpResponse ClaimQuest(Context& context) {
    // The default of -1 keeps a request without a questId from matching a quest numbered 0.
    const std::int64_t id = IntOf(context.Body(), "questId", -1);
    for (const json::value& value : ConfigRows(context.server, "ChallengeWisdomQuestConfig")) {
        if (!value.is_object() || IntOf(value.as_object(), "questId") != id) continue;
        const json::object& row = value.as_object();
        if (PageUnlock(context, IntOf(row, "page")) > context.Now())
            return RefuseNotReached("STRING_CHALLENGE_WISDOM_PAGE_LOCKED");
        json::array& claimed = ArrayAt(State(context), "quests");
        if (Has(claimed, id)) return RefuseAlreadyClaimed();
        if (IntOf(row, "progress") < IntOf(row, "requireNumber"))
            return RefuseNotReached("STRING_QUEST_NOT_COMPLETE");
        // Recorded before the reply is put together, because Quest reads this list for its claimed
        // flag. The two balances in the reply are likewise read after the grant, so they include
        // this quest's rewards.
        claimed.push_back(id);
        ItemChange items(context.Player());
        items.Grant(ParseItems(TextOf(row, "rewards")));
        json::object members{{"page", IntOf(row, "page")},
                             {"quests", json::array{Quest(context, row)}},
                             {"wisdomPoint", Whole(context.Player(), kWisdomPoint)},
                             {"honorMedalPoint", Whole(context.Player(), kHonorMedal)}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    }
    return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
}

HttpResponse ClaimMilestones(Context& context) {
    Account& account = context.Player();
    const json::value* asked = context.Body().if_contains("milestones");
    if (!asked || !asked->is_array())
        return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
    const bool premium = Premium(account);
    // Read once before anything is granted, so medals gained from these milestones do not open
    // further ones in the same request.
    const std::int64_t experience = Whole(account, kHonorMedal);
    json::array& claimed = ArrayAt(State(context), "milestones");
    ItemList gains;
    json::array now;
    // Walks the table and not the request, so unknown ids are ignored and a repeated id pays once.
    // With 100 medals and milestones 1 at 50 and 2 at 150, asking for 1, 1, 2 and 9 claims
    // milestone 1 alone.
    for (const json::value& value : ConfigRows(context.server, "ChallengeWisdomMilestoneConfig")) {
        if (!value.is_object()) continue;
        const json::object& row = value.as_object();
        const std::int64_t id = IntOf(row, "id");
        if (!Has(asked->as_array(), id) || Has(claimed, id)) continue;
        if (IntOf(row, "milestone") > experience) continue;
        for (auto& gain : ParseItems(TextOf(row, "freeRewards"))) gains.push_back(gain);
        if (premium)
            for (auto& gain : ParseItems(TextOf(row, "premiumRewards"))) gains.push_back(gain);
        now.push_back(id);
    }
    // New ids are gathered apart from the saved list, so a request that matches nothing is refused
    // before any claim is recorded.
    if (now.empty()) return RefuseNothingToClaim();
    // Copies the ids into the saved list first, as the list is moved into the reply further down.
    for (const json::value& id : now) claimed.push_back(id);
    ItemChange items(account);
    items.Grant(gains);
    context.Changed();
    json::object members{{"milestoneClaimed", std::move(now)},
                         {"honorMedalPoint", Whole(account, kHonorMedal)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// The claim names no chest: every reached one opens.
HttpResponse ClaimSpecials(Context& context) {
    Account& account = context.Player();
    // Taken before the loop, so points that the opened chests give count from the next claim on.
    // With 120 points, chests at 50, 100 and 150 and the first already claimed, this call opens
    // the second alone.
    const std::int64_t points = Whole(account, kWisdomPoint);
    json::array& claimed = ArrayAt(State(context), "specials");
    ItemList gains;
    std::int64_t index = 0;
    for (const json::value& value : ConfigRows(context.server, "ChallengeWisdomSpecialConfig")) {
        if (value.is_object() && !Has(claimed, index) &&
            IntOf(value.as_object(), "point") <= points) {
            claimed.push_back(index);
            for (auto& gain : ParseItems(TextOf(value.as_object(), "rewards")))
                gains.push_back(gain);
        }
        ++index;
    }
    if (gains.empty()) return RefuseNothingToClaim();
    ItemChange items(account);
    items.Grant(gains);
    context.Changed();
    json::array flags;
    // Gives one flag per chest in table order, including those opened earlier and those still
    // shut. It has to run after the loop has recorded the new claims.
    for (const json::value& chest : Specials(context)) flags.push_back(chest.at("isClaimed"));
    json::object members{{"specialClaimed", std::move(flags)},
                         {"wisdomPoint", Whole(account, kWisdomPoint)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

// The paths carry a version segment that none of these handlers reads, so each version gets the
// same behaviour.
void RegisterWisdomRoutes(Router& router) {
    router.Get("/api/v{version}/game/challenge-wisdom", Access::Session, Data);
    router.Post("/api/v{version}/game/challenge-wisdom/quest/claim", Access::Session, ClaimQuest);
    router.Post("/api/v{version}/game/challenge-wisdom/milestone/claim", Access::Session,
                ClaimMilestones);
    router.Get("/api/v{version}/game/challenge-wisdom/special-rewards/claim", Access::Session,
               ClaimSpecials);
}

}  // namespace Velkar::Sandbox
