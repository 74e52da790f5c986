// The point passes sold as shop tabs: the regal battle pass (points "RPB") and the twisted
// bounty (points "CUR_HEROIC_TWISTED_SIGIL"). The sets and reward rows come from the served
// configuration; the player's choice, claims and premium unlock live in the player's feature
// state, and a period of two weeks starts over once it has passed.
#include <algorithm>
#include <string>

#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/events/battlepass_routes.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace PassShopError {
inline constexpr int UnknownSet = 4320;
inline constexpr int SetLocked = 4321;
inline constexpr int SetFixed = 4322;
inline constexpr int UnknownRow = 4323;
inline constexpr int NotReached = 4324;
}  // namespace PassShopError

constexpr std::int64_t kPeriodDays = 14;

struct PassKind {
    const char* shop;      // the shop tab
    const char* feature;   // the player's feature state
    const char* points;    // the points item
    const char* setTable;  // the reward sets
    const char* rowTable;  // the reward rows
    const char* premium;   // the store product that unlocks the premium side
};

constexpr PassKind kRegal{"RegalBattlePass",
                          "regalPass",
                          "RPB",
                          "RegalBattlePassSetConfig",
                          "RegalBattlePassSetRewardConfig",
                          "RBP_PREMIUM"};
constexpr PassKind kTwisted{"TwistedBountyPremium",      "twistedPass",
                            "CUR_HEROIC_TWISTED_SIGIL",  "TwistedBountySetRewardConfig",
                            "TwistedBountyRewardConfig", "TBP_PREMIUM"};

// The player's state of a pass; a period that ended starts over with nothing chosen.
json::object& PassState(Context& context, const PassKind& kind) {
    json::object& state = context.Player().Feature(kind.feature);
    if (IntOf(state, "resetTime") <= context.Now()) {
        state["resetTime"] = ServerDayStart(context.Now()) + kPeriodDays * DayMs;
        state["setNumber"] = -1;
        state["freeClaimed"] = json::array();
        state["premiumClaimed"] = json::array();
        state["isUnlockPremium"] = false;
        context.Changed();
    }
    return state;
}

json::object Record(Context& context, const PassKind& kind) {
    json::object record = PassState(context, kind);
    record["point"] = static_cast<std::int64_t>(ItemAmount(context.Player(), kind.points));
    return record;
}

bool Holds(const json::array& list, std::int64_t id) {
    for (const json::value& entry : list)
        if ((entry.is_int64() && entry.as_int64() == id) ||
            (entry.is_uint64() && static_cast<std::int64_t>(entry.as_uint64()) == id))
            return true;
    return false;
}

const json::object* SetRow(const Server& server, const PassKind& kind, std::int64_t set) {
    for (const json::value& row : ConfigRows(server, kind.setTable))
        if (row.is_object() && IntOf(row.as_object(), "setNumber") == set) return &row.as_object();
    return nullptr;
}

std::int64_t StageOf(const Account& account) {
    const auto* lb = account.save.if_contains("lb");
    return lb && lb->is_object() ? IntOf(lb->as_object(), "currentAreaStage") : 0;
}

HttpResponse ChangeSet(Context& context, const PassKind& kind) {
    json::object& state = PassState(context, kind);
    const std::int64_t set = IntOf(context.Body(), "setNumber", -1);
    const json::object* row = SetRow(context.server, kind, set);
    if (!row) return Refuse(400, PassShopError::UnknownSet, "STRING_PASS_SET_NOT_FOUND");
    if (IntOf(*row, "stage") > StageOf(context.Player()))
        return Refuse(400, PassShopError::SetLocked, "STRING_PASS_SET_LOCKED");
    if (!ArrayAt(state, "freeClaimed").empty() || !ArrayAt(state, "premiumClaimed").empty())
        return Refuse(400, PassShopError::SetFixed, "STRING_PASS_SET_FIXED");
    state["setNumber"] = set;
    return Ok(context, {{"setNumber", set}});
}

HttpResponse Claim(Context& context, const PassKind& kind, bool nested) {
    json::object& state = PassState(context, kind);
    const std::int64_t id = IntOf(context.Body(), "id", -1);
    const json::object* row = nullptr;
    for (const json::value& each : ConfigRows(context.server, kind.rowTable))
        if (each.is_object() && IntOf(each.as_object(), "id") == id) row = &each.as_object();
    std::int64_t set = IntOf(state, "setNumber", -1);
    if (set < 0) {
        const json::array& sets = ConfigRows(context.server, kind.setTable);
        if (!sets.empty() && sets.front().is_object())
            set = IntOf(sets.front().as_object(), "setNumber");
    }
    if (!row || IntOf(*row, "setNumber") != set)
        return Refuse(400, PassShopError::UnknownRow, "STRING_PASS_ROW_NOT_FOUND");
    Account& account = context.Player();
    if (ItemAmount(account, kind.points) < static_cast<double>(IntOf(*row, "requirePoint")))
        return Refuse(400, PassShopError::NotReached, "STRING_PASS_NOT_REACHED");
    json::array& free = ArrayAt(state, "freeClaimed");
    json::array& premium = ArrayAt(state, "premiumClaimed");
    ItemList gains;
    const bool takeFree = !Holds(free, id);
    const bool takePremium = BoolOf(state, "isUnlockPremium") && !Holds(premium, id);
    if (!takeFree && !takePremium) return RefuseAlreadyClaimed();
    if (takeFree)
        for (const auto& item : ParseItems(TextOf(*row, "freeReward"))) gains.push_back(item);
    if (takePremium)
        for (const auto& item : ParseItems(TextOf(*row, "premiumReward"))) gains.push_back(item);
    // Claiming fixes the set the player was shown.
    state["setNumber"] = set;
    if (takeFree) free.push_back(id);
    if (takePremium) premium.push_back(id);
    ItemChange items(account);
    items.Grant(gains);
    json::object members;
    if (nested) {
        // The twisted bounty sends the whole record; its own lists stay empty.
        members["freeClaimed"] = json::array();
        members["premiumClaimed"] = json::array();
        members["twistedBounty"] = Record(context, kind);
    } else {
        members["freeClaimed"] = free;
        members["premiumClaimed"] = premium;
    }
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

json::value PassShopData(Context& context, std::string_view shop) {
    if (shop == kRegal.shop) return Record(context, kRegal);
    if (shop == kTwisted.shop) return Record(context, kTwisted);
    return nullptr;
}

bool GrantPassShopProduct(Context& context, std::string_view product) {
    for (const PassKind* kind : {&kRegal, &kTwisted}) {
        if (product != kind->premium) continue;
        PassState(context, *kind)["isUnlockPremium"] = true;
        return true;
    }
    return false;
}

void RegisterPassShopRoutes(Router& router) {
    router.Post(GameRoute("/regal-battle-pass/change-set-number"), Access::Session,
                [](Context& context) { return ChangeSet(context, kRegal); });
    router.Post(GameRoute("/regal-battle-pass/claim"), Access::Session,
                [](Context& context) { return Claim(context, kRegal, false); });
    router.Post(GameRoute("/twisted-bounty/choose-set-reward"), Access::Session,
                [](Context& context) { return ChangeSet(context, kTwisted); });
    router.Post(GameRoute("/twisted-bounty/claim-reward"), Access::Session,
                [](Context& context) { return Claim(context, kTwisted, true); });
}

}  // namespace Velkar::Sandbox
