// Hero summons: the four groups, the progress chest, the wish list, the empowered choice and the
// faction change.

#include <random>

#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/events/quest_counts.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"
#include "sandbox/summons/breed_routes.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

// Serves the hero summon requests of a player, from pricing and payment through the random draw to
// the reply. The handlers share the gacha object in the account's save, which holds the timers,
// counters, wish list and choices. A summon first renews the weekly allowance and the faction
// offer, then checks the limits, pays, rolls each hero and adds it to the roster or retires it.
// Payment comes before the first roll, so a refused request draws nothing. Summons also fill the
// progress chest, whose claim sets the next goal.
constexpr int kBadSummon = 4200;
constexpr int kChestNotFull = 4201;
constexpr int kNoEmpowered = 4202;
constexpr int kRosterFull = 4203;
// Each claimed chest asks for this many more summons than the last, up to the cap.
constexpr std::int64_t kChestStep = 10;
constexpr std::int64_t kChestCap = 60;

// Summonable heroes: the three rarities of the peoples that summons draw from.
bool Summonable(const json::object& hero) {
    const std::string rarity = TextOf(hero, "rarity");
    const std::string race = TextOf(hero, "race");
    return (rarity == "Common" || rarity == "Elite" || rarity == "Legendary") &&
           race != "Immortal" && race != "Transcended";
}

// A rarity can come as a one-digit code or as a name, and both end up as the name so that Roll can
// compare them. "3" gives Elite, while "6" or "Legendary" comes back unchanged.
std::string RarityName(std::string_view value) {
    static constexpr std::string_view kNames[] = {"Common", "Rare",   "RareP",
                                                  "Elite",  "EliteP", "Legendary"};
    if (value.size() == 1 && value[0] >= '0' && value[0] <= '5') {
        return std::string(kNames[value[0] - '0']);
    }
    return std::string(value);
}

// One line of a rate table. The percent works as a weight: Roll adds up the lines it is given, so
// they need not sum to 100.
struct Rate {
    std::string rarity;
    std::int64_t star = 1;
    double percent = 0;
};

std::vector<Rate> RatesOf(const Server& server, std::string_view table) {
    std::vector<Rate> rates;
    for (const json::value& row : ConfigRows(server, table)) {
        if (!row.is_object()) continue;
        const json::object& fields = row.as_object();
        rates.push_back({RarityName(TextOf(fields, "rarity")), IntOf(fields, "star", 1),
                         NumberOf(fields, "percent")});
    }
    return rates;
}

std::string_view RatesTable(std::string_view group) {
    if (group == "faction") return "GachaFactionPercentage";
    if (group == "friend") return "GachaFriendPercentage";
    if (group == "empowered") return "GachaEmpoweredPercentage";
    return "GachaPercentage";
}

// Accepts a faction as an index from 0 to 4 or as a name. An index out of range, such as 7, turns
// into Machine, and so does the null that a json object yields when indexed by a missing key.
std::string RaceName(const json::value& race) {
    static constexpr std::string_view kRaces[] = {"Machine", "Beast", "Human", "Transcended",
                                                  "Immortal"};
    if (race.is_int64() && race.as_int64() >= 0 && race.as_int64() < 5) {
        return std::string(kRaces[race.as_int64()]);
    }
    if (race.is_string()) return std::string(race.as_string());
    return "Machine";
}

json::object& Gacha(Account& account) {
    return ObjectAt(account.save, "gacha");
}

// The empowered allowance comes back in full each week, at the hour its last week ended.
constexpr std::int64_t kEmpoweredPerWeek = 3;
constexpr std::int64_t kWeekMs = 7 * 86'400'000LL;

// A resetTime of zero or below counts as unset and leaves the allowance alone. Once the time is
// reached, whole weeks are added until it lies ahead: a reset missed by 8 days moves 14 days on,
// to 6 days from now. The allowance is set to three rather than raised by three, so missed weeks
// do not pile up.
void RenewEmpowered(json::object& gacha, std::int64_t now) {
    json::object& empowered = ObjectAt(gacha, "empoweredSummon");
    std::int64_t reset = IntOf(empowered, "resetTime");
    if (reset <= 0 || reset > now) return;
    while (reset <= now) reset += kWeekMs;
    empowered["resetTime"] = reset;
    empowered["timesGachaHeroSelected"] = kEmpoweredPerWeek;
}

// The faction on offer moves on to the next one every few days; a faction bought for the old
// offer is not kept.
constexpr std::int64_t kFactionPeriodMs = 3 * 86'400'000LL;

std::string FactionAfter(std::string_view race) {
    if (race == "Machine") return "Beast";
    if (race == "Beast") return "Human";
    return "Machine";
}

// Catches up on missed periods one at a time. With Machine on offer, Beast next and a reset 4 days
// past, the first step offers Beast and is still 1 day short; the second offers Human with 2 days
// to go and Machine next.
void RenewFaction(json::object& gacha, std::int64_t now) {
    json::object& faction = ObjectAt(gacha, "factionSummon");
    std::int64_t reset = IntOf(faction, "timeResetFaction");
    if (reset > now) return;
    // An unset time starts from now, so the loop below runs exactly once and the offer ends in
    // three days.
    if (reset <= 0) reset = now;
    std::string current = RaceName(faction["currentFaction"]);
    std::string next = RaceName(faction["nextFaction"]);
    while (reset <= now) {
        reset += kFactionPeriodMs;
        current = next;
        next = FactionAfter(current);
    }
    faction["currentFaction"] = current;
    faction["nextFaction"] = next;
    faction["timeResetFaction"] = reset;
    // The faction on offer counts as bought from the start, so ChangeFaction lets the player
    // return to it without paying.
    faction["factionBought"] = json::array{json::string(current)};
}

json::object HeroCard(State& state, std::string followerId, std::int64_t star) {
    return NewHeroRecord("g" + state.RandomText(12, "0123456789abcdef"), std::move(followerId),
                         star, 1, 0);
}

// One roll: a rarity and star by the group's rates, then a hero of that rarity from the pool.
// A Legendary roll of the regular group lands on a wished hero half of the time.
json::object Roll(Context& context, std::string_view group, const std::vector<Rate>& rates) {
    State& state = context.server.GetState();
    std::mt19937_64& random = state.Random();
    double total = 0;
    for (const Rate& rate : rates) total += rate.percent;
    // The pick falls in a range as long as the sum of the weights, and each line passed takes its
    // own weight off. With weights 60, 30 and 10, a pick of 75 fails against 60, becomes 15 and
    // lands on the second line. The range of 1 keeps the distribution valid when the sum is zero.
    double pick = std::uniform_real_distribution<double>(0, total > 0 ? total : 1)(random);
    // The last line is the default, for a pick that gets past all lines through rounding or
    // because the weights are zero. Without any rates the roll is a one-star Common.
    Rate chosen = rates.empty() ? Rate{"Common", 1, 100} : rates.back();
    for (const Rate& rate : rates) {
        if (pick < rate.percent) {
            chosen = rate;
            break;
        }
        pick -= rate.percent;
    }
    json::object& gacha = Gacha(context.Player());
    const std::string faction = RaceName(ObjectAt(gacha, "factionSummon")["currentFaction"]);
    std::vector<std::string> pool;
    for (const json::value& row : ConfigRows(context.server, "FollowerCharacter")) {
        if (!row.is_object() || !Summonable(row.as_object())) continue;
        const json::object& hero = row.as_object();
        if (RarityName(TextOf(hero, "rarity")) != chosen.rarity) continue;
        if (group == "faction" && TextOf(hero, "race") != faction) continue;
        pool.push_back(TextOf(hero, "followerId"));
    }
    // The first chosen hero replaces the whole pool, so the draw below can give nothing else. A
    // missing or empty choice leaves the pool as it was built above.
    if (group == "empowered" && chosen.rarity == "Legendary") {
        const json::array& selected = ArrayAt(ObjectAt(gacha, "empoweredSummon"), "heroesSelected");
        if (!selected.empty() && selected[0].is_string() && !selected[0].as_string().empty()) {
            pool = {std::string(selected[0].as_string())};
        }
    }
    // The coin toss comes last in the condition, so it uses up a random number just for a
    // Legendary of the regular group. When it fails, the draw runs over the full pool, where a
    // wished hero can still turn up.
    if (group == "regular" && chosen.rarity == "Legendary" &&
        std::bernoulli_distribution(0.5)(random)) {
        std::vector<std::string> wished;
        for (const json::value& list : ArrayAt(gacha, "wishlist")) {
            if (!list.is_object()) continue;
            const auto* heroes = list.as_object().if_contains("heroes");
            if (heroes == nullptr || !heroes->is_array()) continue;
            for (const json::value& race : heroes->as_array()) {
                if (!race.is_object()) continue;
                const auto* ids = race.as_object().if_contains("followerIds");
                if (ids == nullptr || !ids->is_array()) continue;
                for (const json::value& id : ids->as_array()) {
                    if (id.is_string() && !id.as_string().empty())
                        wished.emplace_back(id.as_string());
                }
            }
        }
        if (!wished.empty()) pool = wished;
    }
    // The draw needs at least one id, since size() - 1 would wrap around on an empty pool. A
    // rarity or faction without heroes thus gives CH01, still with the rolled star.
    if (pool.empty()) pool.push_back("CH01");
    const auto index = std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random);
    return HeroCard(state, pool[index], chosen.star);
}

// The line of the highest star that can be drawn at all.
Rate BestRate(const std::vector<Rate>& rates) {
    // Lines with a zero percent are passed over, and on equal stars the later line wins. Summon
    // hands the result to Roll as a table of one line, which makes that line certain whatever its
    // percent.
    Rate best{"Common", 1, 100};
    for (const Rate& rate : rates) {
        if (rate.percent > 0 && rate.star >= best.star) best = rate;
    }
    return best;
}

// An empty list means the group cannot be paid for in that currency, and Summon refuses on it.
// Regular rows carry separate prices for one and for ten, taken as they stand; the other groups
// have one price that is multiplied, so 5 becomes 50 for ten.
ItemList CostOf(const json::object& row, std::string_view group, std::int64_t qty,
                const std::string& currency) {
    if (group == "regular") {
        for (const auto& entry : ParseItems(TextOf(row, qty == 1 ? "item1" : "item10"))) {
            if (entry.first == currency) return {entry};
        }
        return {};
    }
    const std::string_view column = group == "faction"  ? "factionSummon"
                                    : group == "friend" ? "friendSummon"
                                                        : "empowered";
    const ItemList prices = ParseItems(TextOf(row, column));
    if (prices.empty() || prices.front().first != currency) return {};
    return {{prices.front().first, prices.front().second * static_cast<double>(qty)}};
}

HttpResponse Summon(Context& context, std::string_view group) {
    Account& account = context.Player();
    const json::object& body = context.Body();
    const std::int64_t qty = IntOf(body, "qty");
    const std::string currency = TextOf(body, "currency");
    const json::object* row =
        ConfigRow(context.server, "GachaCost", "id", TextOf(body, "gachaTypeId"));
    if (row == nullptr || (qty != 1 && qty != 10)) {
        return Refuse(400, kBadSummon, "STRING_SUMMON_NOT_AVAILABLE");
    }
    const ItemList cost = CostOf(*row, group, qty, currency);
    if (cost.empty()) return Refuse(400, kBadSummon, "STRING_SUMMON_NOT_AVAILABLE");
    json::object& gacha = Gacha(account);
    // Both renewals must come before the allowance is checked and before Roll reads the faction,
    // or a player returning after a reset would be held to last week's count and the old offer.
    RenewEmpowered(gacha, context.server.Now());
    RenewFaction(gacha, context.server.Now());
    json::object& empowered = ObjectAt(gacha, "empoweredSummon");
    if (group == "empowered" && IntOf(empowered, "timesGachaHeroSelected") <= 0) {
        return Refuse(400, kNoEmpowered, "STRING_NO_TIME_EMPOWER");
    }
    json::object& inventory = ObjectAt(account.save, "inventory");
    json::array& roster = ArrayAt(inventory, "heroResponseDtos");
    // Each hero asked for counts as a new slot, even if auto-retire later keeps some out. With 100
    // slots, a ten-summon passes at 90 heroes and is refused at 91.
    if (static_cast<std::int64_t>(roster.size()) + qty > IntOf(inventory, "maxSlotChar", 100)) {
        return Refuse(400, kRosterFull, "ERROR_INVENTORY_FULL");
    }
    ItemChange change(account);
    if (!change.Pay(cost)) return RefuseNotEnough();
    const std::vector<Rate> rates = RatesOf(context.server, RatesTable(group));
    json::array heroes;
    const bool autoRetire = BoolOf(gacha, "autoRetire");
    const json::array& constants = ConfigRows(context.server, "GachaConstant");
    // Gives the reference below something to bind to when the table has no usable row; both star
    // limits then fall back to 1.
    const json::object noConstants;
    const json::object& constant =
        !constants.empty() && constants[0].is_object() ? constants[0].as_object() : noConstants;
    const std::int64_t minRetire = IntOf(constant, "minStarOfBasicRetire", 1);
    const std::int64_t maxRetire = IntOf(constant, "maxStarOfBasicRetire", 1);
    // An account's very first summon, the one the tutorial guides, is sure of the best line.
    const bool firstEver = group == "regular" && IntOf(gacha, "gachaTimes") == 0;
    ItemList retireRewards;
    for (std::int64_t i = 0; i < qty; ++i) {
        json::object hero = firstEver && i == 0 ? Roll(context, group, {BestRate(rates)})
                                                : Roll(context, group, rates);
        const std::int64_t star = IntOf(hero, "star");
        // A retired hero stays out of the roster but still goes into the library and the reply,
        // and adds the retire reward once for itself.
        if (autoRetire && star >= minRetire && star <= maxRetire) {
            for (const auto& reward : ParseItems(TextOf(constant, "rewardRetire"))) {
                retireRewards.push_back(reward);
            }
        } else {
            roster.push_back(hero);
        }
        RecordInLibrary(context.server, account, TextOf(hero, "followerId"),
                        static_cast<int>(star));
        heroes.push_back(std::move(hero));
    }
    change.Grant(retireRewards);
    // The two counters differ: gachaTimeCount rises by the number of heroes and fills the chest,
    // gachaTimes by one per request, so a ten-summon adds 10 and 1. As gachaTimes rises for all
    // groups, a friend summon already ends the first-ever state.
    gacha["gachaTimeCount"] = IntOf(gacha, "gachaTimeCount") + qty;
    gacha["gachaTimes"] = IntOf(gacha, "gachaTimes") + 1;
    CountQuestActivity(context.server, account, "SummonHero", static_cast<int>(heroes.size()));
    if (group == "empowered") {
        empowered["timesGachaHeroSelected"] = IntOf(empowered, "timesGachaHeroSelected") - 1;
    }
    json::array items;
    for (const auto& [id, amount] : cost) {
        items.push_back({{"itemId", id}, {"number", ItemAmount(account, id)}});
    }
    json::object members{{"heroes", heroes},
                         {"items", items},
                         {"gachaTimeCount", gacha["gachaTimeCount"]},
                         {"itemsGet", json::array()},
                         {"totem", nullptr},
                         {"retireHeroes", json::array()},
                         {"newGachaRates", json::array()},
                         {"newIdPool", json::array()},
                         {"timesGachaHeroSelected", IntOf(empowered, "timesGachaHeroSelected")}};
    change.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse ClaimChest(Context& context) {
    Account& account = context.Player();
    json::object& gacha = Gacha(account);
    const std::int64_t count = IntOf(gacha, "gachaTimeCount");
    const std::int64_t needed = IntOf(gacha, "maxProgress");
    // A goal of zero or less is refused too, since any count would reach it and the chest could be
    // claimed again and again.
    if (needed <= 0 || count < needed) return Refuse(400, kChestNotFull, "STRING_CHEST_NOT_FULL");
    ItemList rewards;
    for (const json::value& item : ArrayAt(gacha, "gachaRewards")) {
        if (!item.is_object()) continue;
        rewards.emplace_back(TextOf(item.as_object(), "itemId"),
                             NumberOf(item.as_object(), "number"));
    }
    ItemChange change(account);
    change.Grant(rewards);
    // Summons past the goal carry over: with 34 of 30, 4 remain and the next goal is 40. From 60
    // on the goal stays at 60.
    gacha["gachaTimeCount"] = count - needed;
    gacha["maxProgress"] = std::min(kChestCap, needed + kChestStep);
    // The next chest grows from what this one paid: 100 HG become 150, and 3 of another item
    // become 4. The result is saved, so the growth builds on itself.
    json::array next;
    for (const auto& [id, amount] : rewards) {
        next.push_back({{"itemId", id}, {"number", amount + (id == "HG" ? 50 : 1)}});
    }
    gacha["gachaRewards"] = next;
    json::object members{{"items", json::array()},
                         {"gachaTimeCount", gacha["gachaTimeCount"]},
                         {"maxProgress", gacha["maxProgress"]},
                         {"gachaRewards", next}};
    change.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse ChangeFaction(Context& context) {
    Account& account = context.Player();
    const std::string race = TextOf(context.Body(), "factionToChange");
    if (race != "Machine" && race != "Human" && race != "Beast") {
        return Refuse(400, kBadSummon, "STRING_FACTION_NOT_AVAILABLE");
    }
    // An expired offer is replaced first, because that also resets the bought list. Otherwise a
    // faction paid for in the old period could be picked for free, only to be lost at the next
    // renewal.
    RenewFaction(Gacha(account), context.server.Now());
    json::object& faction = ObjectAt(Gacha(account), "factionSummon");
    json::array& bought = ArrayAt(faction, "factionBought");
    bool owned = false;
    for (const json::value& entry : bought) owned = owned || RaceName(entry) == race;
    ItemChange change(account);
    if (!owned) {
        const json::array& costs = ConfigRows(context.server, "GachaCost");
        const ItemList price = !costs.empty() && costs[0].is_object()
                                   ? ParseItems(TextOf(costs[0].as_object(), "changeFaction"))
                                   : ItemList{};
        // The first item alone is charged. A failed payment returns before the bought list and the
        // current faction are touched.
        if (!price.empty() && !change.Pay({price.front()})) return RefuseNotEnough();
        bought.push_back(json::string(race));
    }
    faction["currentFaction"] = race;
    json::object members{{"currentFaction", race},
                         {"timeResetFaction", faction["timeResetFaction"]},
                         {"factionBought", bought}};
    change.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

void RegisterSummonsRoutes(Router& router) {
    for (std::string_view group : {"regular", "faction", "friend", "empowered"}) {
        // The handler keeps its own copy of the view, which points at a string literal and so
        // stays valid after the loop.
        router.Post(GameRoute("/gacha/") + std::string(group) + "-summon", Access::Session,
                    [group](Context& context) { return Summon(context, group); });
    }
    router.Get(GameRoute("/gacha/summon-data"), Access::Session, [](Context& context) {
        json::object& gacha = Gacha(context.Player());
        RenewEmpowered(gacha, context.server.Now());
        RenewFaction(gacha, context.server.Now());
        return Ok(context, {{"gacha", gacha}});
    });
    router.Post(GameRoute("/gacha/update-wishlist"), Access::Session, [](Context& context) {
        json::object& gacha = Gacha(context.Player());
        json::object list{{"summonGroupType", TextOf(context.Body(), "summonGroupType")},
                          {"heroes", context.Body().contains("heroes") ? context.Body().at("heroes")
                                                                       : json::array()}};
        gacha["wishlist"] = json::array{list};
        return Ok(context, {{"gacha", gacha}});
    });
    router.Post(GameRoute("/gacha/update-selected-heroes"), Access::Session, [](Context& context) {
        json::object& empowered = ObjectAt(Gacha(context.Player()), "empoweredSummon");
        const auto* chosen = context.Body().if_contains("heroesSelected");
        // Anything but an array clears the choice, and Roll then draws from its ordinary pool.
        empowered["heroesSelected"] =
            chosen != nullptr && chosen->is_array() ? *chosen : json::array();
        return Ok(context, {{"empoweredHeroSelected", empowered["heroesSelected"]}});
    });
    router.Post(GameRoute("/gacha/change-faction"), Access::Session, ChangeFaction);
    router.Post(GameRoute("/gacha/claim-reward"), Access::Session, ClaimChest);
    RegisterBreedRoutes(router);
}

}  // namespace Velkar::Sandbox
