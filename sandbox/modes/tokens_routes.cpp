// The tokens hunter: the player's event record (attempts, exchanges left, milestones taken, the
// premium pass), the bot teams it matches, re-rolls paid in gems, attempts bought at a rising
// price, the milestone claims (against the milestone points held) and the token exchange.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace HunterError {
// Returned when a milestone id or an exchange id from the request has no row in its config table.
inline constexpr int Unknown = 4502;
inline constexpr int LimitReached = 4505;
// Used by the two routes that need a running fight period, find-bot and re-roll. Claims, exchanges
// and ticket purchases do not test for it.
inline constexpr int FightsOver = 4506;
}  // namespace HunterError

// The attempts of a fresh event: as many as the matching screen counts them out of.
constexpr int kStartChances = 6;
// The record lives one day longer than the fights: after kFightDays there are no more bots or
// re-rolls, but milestones and exchanges stay open until kEventDays is reached.
constexpr int kEventDays = 7;
constexpr int kFightDays = 6;
constexpr double kRerollGems = 5;
// The price of an attempt when the table has no row for it.
constexpr double kChanceGems = 50;
constexpr std::string_view kPremiumProduct = "SEDPM_01";
constexpr std::string_view kPremiumShop = "TokensHunterPremium";
// Names and guilds are picked by the bot number modulo the length of each list. The lengths 6 and
// 3 only set how soon a pair repeats, so entries can be added without touching HunterBot as long
// as neither list becomes empty.
constexpr std::array<std::string_view, 6> kBotNames{"Grimtooth", "Vael the Swift", "Iron Marta",
                                                    "Ossian",    "Kira Dawnblade", "The Pale Duke"};
constexpr std::array<std::string_view, 3> kBotGuilds{"Wanderers", "", "Ashen Court"};

// The attack team the player keeps for the arena seeds the mode's first formation.
json::array StartFormation(Account& account) {
    // Every step down the save is checked for presence and type, because a new player may have no
    // arena data yet. In that case the result is an empty array. if_contains is a pure lookup, so
    // nothing is added to the save.
    const auto* pvp = account.save.if_contains("pvp");
    const auto* formation =
        pvp && pvp->is_object() ? pvp->as_object().if_contains("attackFormation") : nullptr;
    return formation && formation->is_array() ? formation->as_array() : json::array();
}

// Looks for the product in the player's purchase history. Despite its name, totalBuyTimes holds a
// list of product names for this shop rather than a number, so the test is membership of that
// list.
bool BoughtPremium(const Account& account) {
    const auto* iap = account.save.if_contains("iapData");
    const auto* bought =
        iap && iap->is_object() ? iap->as_object().if_contains("totalBuyTimes") : nullptr;
    const auto* list =
        bought && bought->is_object() ? bought->as_object().if_contains(kPremiumShop) : nullptr;
    if (!list || !list->is_array()) return false;
    return std::any_of(list->as_array().begin(), list->as_array().end(), [](const json::value& v) {
        return v.is_string() && v.as_string() == kPremiumProduct;
    });
}

// The player's record; an event that has run out starts again.
json::object& Hunter(Context& context) {
    // Handlers get the stored record itself, not a copy, so what they write through this reference
    // is kept. They all begin here, which means an expired event is replaced before a handler
    // reads any of its fields.
    json::object& hunter = context.Player().Feature("tokensHunter");
    if (!hunter.contains("endTime") || IntOf(hunter, "endTime") <= context.Now()) {
        // Both end times count from the server day's start, not from the moment of the call. A
        // player who first arrives late in the day therefore gets a little less than seven full
        // days.
        const std::int64_t start = ServerDayStart(context.Now());
        // Assigning a whole new object drops everything from the previous event, including the bot
        // number, the claims and the bought attempts. The bot number starts at 1, the same default
        // the readers use when the field is absent.
        hunter = json::object{{"endTime", start + kEventDays * DayMs},
                              {"endBattleTime", start + kFightDays * DayMs},
                              {"timesPurchase", json::object()},
                              {"milestoneClaimed", json::object()},
                              {"hasPremium", false},
                              {"chance", kStartChances},
                              {"ticketPurchaseTimes", 0},
                              {"attackFormation", StartFormation(context.Player())},
                              {"bot", 1}};
        // timesPurchase holds how many exchanges are left, not how many were made. It starts at
        // each row's purchaseLimit and Exchange counts it down. The limits are copied at this
        // point, so a later change to the table reaches a player only with the next event.
        for (const json::value& row : ConfigRows(context.server, "TokensHunterShopConfig")) {
            if (row.is_object())
                hunter["timesPurchase"].as_object()[TextOf(row.as_object(), "id")] =
                    IntOf(row.as_object(), "purchaseLimit");
        }
        // Milestone ids are numbers in the table but JSON keys must be text, so id 3 is stored
        // under "3". ClaimMilestones has to build its keys the same way to find the flag.
        for (const json::value& row : ConfigRows(context.server, "TokensHunterMilestoneConfig")) {
            if (row.is_object())
                hunter["milestoneClaimed"]
                    .as_object()[std::to_string(IntOf(row.as_object(), "id"))] = false;
        }
        context.Changed();
    }
    // Placed after the reset on purpose: a fresh record starts with hasPremium false, and this
    // turns it back on in the same call if the purchase is listed. Once set, the purchase list is
    // not searched again during the event.
    if (!BoolOf(hunter, "hasPremium") && BoughtPremium(context.Player())) {
        hunter["hasPremium"] = true;
        context.Changed();
    }
    return hunter;
}

// Takes the record by value, so erasing the bot number changes only the copy sent to the client.
// The stored record must keep it, since it decides the next opponent.
json::object HunterData(json::object hunter) {
    hunter.erase("bot");
    return hunter;
}

// A bot team as strong as the player's formation, a little up or down, with a hero of its own
// on the face.
json::object HunterBot(Context& context) {
    // The team depends only on the bot number, the formation and the player's heroes. Asking again
    // without a re-roll or a change to those gives the same opponent.
    json::object& hunter = Hunter(context);
    const std::int64_t number = IntOf(hunter, "bot", 1);
    const json::array& formation = ArrayAt(hunter, "attackFormation");
    json::array bots;
    std::string face;
    for (const json::value& id : formation) {
        const json::object* hero =
            id.is_string() ? FindHero(context.Player(), id.as_string()) : nullptr;
        // A slot without a known hero becomes null instead of being skipped, so the bot's heroes
        // stay at the same positions as in the player's formation.
        if (hero == nullptr) {
            bots.push_back(nullptr);
            continue;
        }
        // The portrait comes from the first slot that holds a known hero. With none, face stays
        // empty and avatarId is sent empty rather than as a bare prefix.
        if (face.empty()) face = TextOf(*hero, "followerId");
        // The level shift is number % 5 - 2, which cycles through -2 to +2. Bot 1 is one level
        // below the player's hero, bot 2 is equal, bot 4 is two above and bot 5 two below. The
        // floor of 1 protects low heroes: a level 1 hero against bot 5 gives 1, not -1.
        bots.push_back(json::object{
            {"characterId", TextOf(*hero, "followerId")},
            {"star", IntOf(*hero, "star", 1)},
            {"level", std::max<std::int64_t>(1, IntOf(*hero, "level", 1) + number % 5 - 2)},
            {"equipments", json::array()}});
    }
    const std::size_t pick = static_cast<std::size_t>(number);
    return {{"botFormations", std::move(bots)},
            {"name", std::string(kBotNames[pick % kBotNames.size()])},
            {"guildName", std::string(kBotGuilds[pick % kBotGuilds.size()])},
            {"enemyId", "hunter-" + std::to_string(number)},
            {"avatarId", face.empty() ? std::string() : "CHAR_" + face},
            {"formation", formation},
            {"enemyUnionHeroes", json::array()}};
}

HttpResponse ClaimMilestones(Context& context) {
    json::object& hunter = Hunter(context);
    const auto* ids = context.Body().if_contains("milestoneIds");
    if (ids == nullptr || !ids->is_array() || ids->as_array().empty())
        return Refuse(400, ErrorCode::BadRequest, "milestoneIds is missing");
    json::object& claimed = ObjectAt(hunter, "milestoneClaimed");
    // The points are only read here and never spent. Each milestone is compared with the full
    // balance, so 100 points can claim the 50 and the 100 milestone in one request.
    const double points = ItemAmount(context.Player(), "CUR_MILESTONE_001");
    // The premium pass multiplies every reward amount by five, so a reward of 20 becomes 100. It
    // applies at claim time only; milestones claimed before the pass was bought are not topped up
    // here.
    const double multiple = BoolOf(hunter, "hasPremium") ? 5 : 1;
    ItemList reward;
    // This loop only checks and collects. No flag is set and nothing is granted until every id has
    // passed, so one unknown, claimed or unreached milestone refuses the whole request and leaves
    // the record as it was.
    for (const json::value& id : ids->as_array()) {
        // The client may send ids as text or as numbers; both are brought to the text key used in
        // milestoneClaimed.
        const std::string key = id.is_string() ? std::string(id.as_string()) : ToText(id);
        const json::object* row =
            ConfigRow(context.server, "TokensHunterMilestoneConfig", "id", key);
        if (row == nullptr) return Refuse(400, HunterError::Unknown, "STRING_MILESTONE_NOT_FOUND");
        if (BoolOf(claimed, key)) return RefuseAlreadyClaimed();
        if (points < static_cast<double>(IntOf(*row, "milestone")))
            return RefuseNotReached("STRING_MILESTONE_NOT_REACHED");
        for (const auto& [item, amount] : ParseItems(TextOf(*row, "rewards")))
            reward.emplace_back(item, amount * multiple);
    }
    for (const json::value& id : ids->as_array())
        claimed[id.is_string() ? std::string(id.as_string()) : ToText(id)] = true;
    ItemChange items(context.Player());
    items.Grant(reward);
    json::object members;
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse Exchange(Context& context) {
    json::object& hunter = Hunter(context);
    const std::string id = TextOf(context.Body(), "id");
    const json::object* row = ConfigRow(context.server, "TokensHunterShopConfig", "id", id);
    if (row == nullptr) return Refuse(400, HunterError::Unknown, "STRING_EXCHANGE_NOT_FOUND");
    json::object& left = ObjectAt(hunter, "timesPurchase");
    // An id that is in the table but has no count in the record, such as a row added after the
    // event began, reads as zero and is reported as sold out.
    if (IntOf(left, id) <= 0) return Refuse(400, HunterError::LimitReached, "STRING_SOLD_OUT");
    ItemChange items(context.Player());
    // Payment comes before the grant and before the count goes down, so a player who cannot afford
    // the price keeps the exchange.
    if (!items.Pay(ParseItems(TextOf(*row, "price")))) return RefuseNotEnough();
    items.Grant(ParseItems(TextOf(*row, "rewards")));
    left[id] = IntOf(left, id) - 1;
    json::object members{{"timesPurchase", IntOf(left, id)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// The attempt bought after `done` earlier ones costs the price of that row of the table, the
// last row once past it.
ItemList ChancePrice(Context& context, std::int64_t done) {
    const json::array& rows = ConfigRows(context.server, "TokensHunterBuyMoreChanceConfig");
    // With no table at all the price climbs by a fixed step: 50 gems for the first attempt, 100
    // for the second, 150 for the third.
    if (rows.empty()) return {{"HG", kChanceGems * static_cast<double>(done + 1)}};
    // done is used as a zero-based row index and clamped at both ends. With five rows, done 2
    // reads the third row, and done 9 stays on the fifth.
    const std::size_t at = std::min<std::size_t>(
        static_cast<std::size_t>(std::max<std::int64_t>(done, 0)), rows.size() - 1);
    return rows[at].is_object() ? ParseItems(TextOf(rows[at].as_object(), "price")) : ItemList{};
}

HttpResponse BuyTickets(Context& context) {
    json::object& hunter = Hunter(context);
    const std::int64_t amount = IntOf(context.Body(), "amount");
    if (amount < 1) return Refuse(400, ErrorCode::BadRequest, "amount must be at least 1");
    const std::int64_t done = IntOf(hunter, "ticketPurchaseTimes");
    ItemList price;
    // Each attempt is priced separately because the price rises within one purchase. With an empty
    // table, one earlier purchase and amount 2, the list holds 100 and 150 gems. Pay receives the
    // whole list at once, so the attempts are bought together or not at all.
    for (std::int64_t i = 0; i < amount; ++i)
        for (const auto& p : ChancePrice(context, done + i)) price.push_back(p);
    ItemChange items(context.Player());
    if (!items.Pay(price)) return RefuseNotEnough();
    hunter["ticketPurchaseTimes"] = done + amount;
    hunter["chance"] = NumberOf(hunter, "chance") + static_cast<double>(amount);
    json::object remain;
    // Must run after Pay, since it reports the balances left over. An item that occurs several
    // times in the price just writes the same balance again.
    for (const auto& [id, cost] : price) remain[id] = ItemAmount(context.Player(), id);
    json::object members{{"updatedItems", std::move(remain)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

void RegisterTokensHunterRoutes(Router& router) {
    router.Get(GameRoute("/tokens-hunter"), Access::Session, [](Context& context) {
        return Ok(context, {{"tokensHunterData", HunterData(Hunter(context))}});
    });
    router.Get(GameRoute("/tokens-hunter/find-bot"), Access::Session, [](Context& context) {
        // This call may start a new event, so the end of the fights is tested on a current record.
        // HunterBot fetches the record again and finds the same one.
        if (IntOf(Hunter(context), "endBattleTime") <= context.Now())
            return Refuse(400, HunterError::FightsOver, "STRING_EVENT_HAS_END");
        return Ok(context, {{"enemyData", HunterBot(context)}});
    });
    router.Get(GameRoute("/tokens-hunter/re-roll"), Access::Session, [](Context& context) {
        json::object& hunter = Hunter(context);
        if (IntOf(hunter, "endBattleTime") <= context.Now())
            return Refuse(400, HunterError::FightsOver, "STRING_EVENT_HAS_END");
        ItemChange items(context.Player());
        if (!items.Pay({{"HG", kRerollGems}})) return RefuseNotEnough();
        // A re-roll only advances the number. The reply carries the item changes but no team; the
        // new opponent appears when find-bot is next called.
        hunter["bot"] = IntOf(hunter, "bot", 1) + 1;
        context.Changed();
        json::object members;
        items.WriteTo(members);
        return Ok(context, std::move(members));
    });
    router.Post(GameRoute("/tokens-hunter/buy-tickets"), Access::Session, BuyTickets);
    router.Post(GameRoute("/tokens-hunter/claim-milestone-rewards"), Access::Session,
                ClaimMilestones);
    router.Post(GameRoute("/tokens-hunter/exchange-rewards"), Access::Session, Exchange);
}

}  // namespace Velkar::Sandbox
