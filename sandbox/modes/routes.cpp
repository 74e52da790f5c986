// The PvP and challenge modes: arena opponents, tickets, defence team, daily reward, history and
// leader boards; hero trial.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "sandbox/battle/power.h"
#include "sandbox/battle/replay.h"
#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/modes/arena_offer.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace ModeError {
// Answers a hero trial claim whose stage or quest id matches no stored entry; the arena's handlers
// don't use it.
inline constexpr int Unknown = 4502;
inline constexpr int BadFormation = 4504;
}  // namespace ModeError

// Must not exceed kOfferSpread: the bots of one offer are consecutive places in that spread, so a
// larger count would show the same bot twice.
constexpr int kOpponents = 3;
// Bots 1 to 12 fill the board and are also the candidates for a rival's attack. Before any fight
// moves them their ratings run from 937 to 1344.
constexpr int kBoardBots = 12;
constexpr int kSeasonDays = 14;
constexpr int kDailyFreeFights = 5;
// The heroes whose portraits the arena's bots wear.
constexpr std::array<std::string_view, 6> kBotFaces{"LH11", "EB03", "LM05", "EI04", "CT02", "LB06"};
// The arena's rivals go by names, as players do; a bot's number picks one.
constexpr std::array<std::string_view, 16> kBotNames{
    "Hale Ironside", "Vesna Thorn",     "Corvin Ashby",  "Ilsa Marrow",
    "Doran Flint",   "Mirela Stone",    "Bram Holloway", "Tove Winter",
    "Gideon Crane",  "Nessa Blackwood", "Roderick Vane", "Yara Quickwater",
    "Osric Fen",     "Lira Dawnmere",   "Thorne Gallow", "Wendel Cask"};
// Price in CUR2 of a ticket whose purchase number has no row in PvpTicketPriceConfig.
constexpr double kTicketGems = 50;

json::object ItemMap(const ItemList& items) {
    json::object out;
    // An id that the list holds twice becomes one member with the sum, so the map shows the whole
    // amount granted.
    for (const auto& [id, amount] : items) out[id] = NumberOf(out, id) + amount;
    return out;
}

// Reads the amounts as they are at the time of the call, so it has to run after the payment and
// the grant. An id in both lists gives one member.
json::object Remain(Account& account, const ItemList& a, const ItemList& b = {}) {
    json::object out;
    for (const auto& list : {a, b})
        for (const auto& [id, amount] : list) out[id] = ItemAmount(account, id);
    return out;
}

// A team description of the player's heroes in `formation`, each level shifted by `shift`.
json::object TeamData(const Account& account, const json::array& formation, std::int64_t shift) {
    json::array slots;
    for (const json::value& id : formation) {
        // An empty slot, a value that isn't a string and a hero the player doesn't own all end as
        // null. The null is pushed rather than skipped, so the heroes after it keep their
        // positions.
        const json::object* hero = id.is_string() ? FindHero(account, id.as_string()) : nullptr;
        if (hero == nullptr) {
            slots.push_back(nullptr);
            continue;
        }
        // The floor of 1 matters for low heroes with a negative shift: level 2 shifted by -3 would
        // be -1 and becomes 1. Stars aren't shifted, and gear is left out.
        slots.push_back(
            json::object{{"followerId", TextOf(*hero, "followerId")},
                         {"level", std::max<std::int64_t>(1, IntOf(*hero, "level", 1) + shift)},
                         {"star", IntOf(*hero, "star", 1)},
                         {"equipments", json::array()},
                         {"signatures", json::array()},
                         {"artifacts", json::array()},
                         {"currentHp", 1},
                         {"cooldown", 0}});
    }
    return {{"formation", std::move(slots)}, {"relics", json::array()}};
}

json::object& Pvp(Account& account) {
    return ObjectAt(account.save, "pvp");
}

// A player without a stored rating counts as 1000, which is also what the board and the first
// offer work from.
std::int64_t Elo(Account& account) {
    return IntOf(Pvp(account), "arenaElo", 1000);
}

// ---- Arena ----

// A bot's rating follows from its number and from what its fights with this player moved it,
// so that the board, an offer and the record show one figure for one bot.
constexpr std::int64_t kBotBaseElo = 900;
// Bot 2 starts at 900 + 2 * 37 = 974 and bot 3 at 1011, so neighbouring numbers are neighbours in
// rating until fights move them.
constexpr std::int64_t kBotEloStep = 37;
// An offer draws its bots from this many numbers around the player's rating.
constexpr std::int64_t kOfferSpread = 7;

// A bot's id is a number like a player's, in a range of its own that no signed-up player
// reaches: the first id and the count of bots it has room for.
constexpr std::int64_t kBotIds = 30'000'000;
// Valid numbers are 0 to 999,999, giving ids from 30000000 to 30999999. BotId doesn't check this,
// but BotNumber refuses a plain id outside the range.
constexpr std::int64_t kBotIdRange = 1'000'000;
// Saves stored before kept bots under "bot-<number>".
constexpr std::string_view kOlderBotPrefix = "bot-";

std::string BotId(std::int64_t number) {
    return std::to_string(kBotIds + number);
}

// What the player's fights moved each bot's rating, by the bot's id.
json::object& BotEloChanges(Account& account) {
    // Kept in this player's own arena data, so the same bot can have different ratings for
    // different players.
    return ObjectAt(Pvp(account), "botEloChanges");
}

std::int64_t BotElo(Account& account, std::int64_t number) {
    const json::object& changes = BotEloChanges(account);
    // Both forms of the id are added up, so a change saved under "bot-5" still counts beside later
    // ones under "30000005". New changes are written under the newer form alone.
    const std::int64_t change =
        IntOf(changes, BotId(number)) +
        IntOf(changes, std::string(kOlderBotPrefix) + std::to_string(number));
    // The floor holds for the rating returned, not for the stored change, which may go on falling
    // below the point where the rating reaches 0.
    return std::max<std::int64_t>(0, kBotBaseElo + number * kBotEloStep + change);
}

// The number of the bot rated nearest `elo`, far enough from the first bot that the whole
// spread around it exists.
std::int64_t BotNearest(std::int64_t elo) {
    // Inverts the rating formula without the bots' moved ratings: 1500 gives 600 / 37 = 16.2, so
    // bot 16.
    const auto nearest =
        std::llround(static_cast<double>(elo - kBotBaseElo) / static_cast<double>(kBotEloStep));
    // The lowest centre is 7 / 2 + 1 = 4, because FindMatch goes down by up to 3 and has to end at
    // bot 1 or above. A rating of 1000 gives 100 / 37 = 2.7, rounded to 3, and is raised to 4.
    return std::max<std::int64_t>(kOfferSpread / 2 + 1, nearest);
}

// The heroes the player's bots wear: the defence team, or the main team while no defence has
// been chosen.
json::array BotFormation(Account& account) {
    const json::array& defence = ArrayAt(Pvp(account), "defenceFormation");
    // One non-empty id is enough to take the defence as it stands, with its empty slots. An array
    // of empty strings counts as no defence.
    for (const json::value& id : defence)
        if (id.is_string() && !id.as_string().empty()) return defence;
    json::array main = MainFormation(account);
    // With no main team either, the defence is returned although it names no hero, and the bot's
    // team then has no heroes.
    return main.empty() ? defence : main;
}

// A bot of the arena: its id by its number, its rating by its number, its team the player's
// own a few levels up or down.
json::object ArenaBot(Account& account, std::int64_t number) {
    // Gives shifts from -3 to 3 that repeat every seven bots: bot 7 has 7 % 7 - 3 = -3, bot 10 has
    // 0 and bot 13 has 3. Any seven consecutive bots thus cover the whole range of strengths.
    const std::int64_t shift = number % 7 - 3;
    const std::string id = BotId(number);
    return {{"pvpElo", BotElo(account, number)},
            {"nickName", std::string(kBotNames[number % kBotNames.size()])},
            {"currentLevel", std::max<std::int64_t>(1, 20 + number % 30)},
            {"userId", id},
            {"avatarId", "CHAR_" + std::string(kBotFaces[number % kBotFaces.size()])},
            {"rank", 0},
            {"defenceFormationCp", 0},
            {"teamData", TeamData(account, BotFormation(account), shift)}};
}

// The number of a bot's id, of either form, or none for an id that names no bot.
std::optional<std::int64_t> BotNumber(std::string_view userId) {
    const bool older = userId.starts_with(kOlderBotPrefix);
    const std::string_view digits = older ? userId.substr(kOlderBotPrefix.size()) : userId;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must be digits: "12a" stops before the end and is refused, and an empty text
    // is a parse error. The sign check is needed because from_chars accepts a leading minus for a
    // signed number.
    if (error != std::errc() || end != digits.data() + digits.size() || number < 0)
        return std::nullopt;
    // The older form carries the bare number, so the id range doesn't apply to it: "bot-5" gives
    // 5.
    if (older) return number;
    // Keeps a signed-up player's id from being read as a bot's: "30000005" gives 5, while "42"
    // names no bot. Callers rely on this to tell the two kinds of opponent apart.
    if (number < kBotIds || number >= kBotIds + kBotIdRange) return std::nullopt;
    return number - kBotIds;
}

// Three bots of ratings around the player's; each refresh draws another three of the spread.
json::array FindMatch(Account& account) {
    json::object& pvp = Pvp(account);
    // The counter is saved with the player, so the next call goes on through the spread instead of
    // repeating the same three bots.
    const std::int64_t round = IntOf(pvp, "findRound") + 1;
    pvp["findRound"] = round;
    const std::int64_t nearest = BotNearest(Elo(account));
    json::array found;
    for (int i = 0; i < kOpponents; ++i) {
        // Round 1 gives 3 % 7 - 3 = 0, then 1 and 2; round 2 gives 3, -3 and -2; round 3 gives -1,
        // 0 and 1. Offsets stay within -3 to 3, and the three of one round differ.
        const std::int64_t offset = (round * kOpponents + i) % kOfferSpread - kOfferSpread / 2;
        found.push_back(ArenaBot(account, nearest + offset));
    }
    // The saved offer is what ArenaOpponentTeam looks in later, so a fight meets the team as it
    // was shown even if the player's heroes have changed since. Each new draw replaces it.
    pvp["resultFindMatch"] = found;
    return found;
}

}  // namespace

json::array NextArenaOffer(Account& account) {
    // Gives code outside this file's unnamed namespace the same draw as the find-match route, with
    // the same effects: the round moves on and the saved offer is replaced.
    return FindMatch(account);
}

void MoveDefenderElo(Server& server, Account& attacker, std::string_view defenderId,
                     std::int64_t change) {
    // Bots are tried first. A bot's change goes to the attacker's own data and nobody else sees
    // it, while a player's rating is changed in the defender's account.
    if (const std::optional<std::int64_t> number = BotNumber(defenderId)) {
        json::object& changes = BotEloChanges(attacker);
        // Writes the newer form of the id even if the defender came as "bot-<number>"; BotElo adds
        // the two up.
        const std::string key = BotId(*number);
        changes[key] = IntOf(changes, key) + change;
    } else if (Account* defender = server.GetState().FindById(defenderId);
               defender != nullptr && defender != &attacker) {
        Pvp(*defender)["arenaElo"] = std::max<std::int64_t>(0, Elo(*defender) + change);
    }
}

std::vector<FightSlot> ArenaOpponentTeam(Account& account, std::string_view userId) {
    // The team the player was shown, when the offer holds the opponent; else the bot's own.
    const json::object* shown = nullptr;
    for (const json::value& entry : ArrayAt(Pvp(account), "resultFindMatch"))
        if (entry.is_object() && TextOf(entry.as_object(), "userId") == userId)
            shown = &entry.as_object();
    // Declared outside the branch because `shown` may point to it until the end of the function.
    json::object made;
    if (shown == nullptr) {
        const std::optional<std::int64_t> number = BotNumber(userId);
        // An id that is neither in the offer nor a bot's, such as a player who wasn't offered,
        // gives an empty vector. A team that was found has five slots instead, even if all are
        // empty.
        if (!number) return {};
        made = ArenaBot(account, *number);
        shown = &made;
    }
    std::vector<FightSlot> team;
    const json::value* teamData = shown->if_contains("teamData");
    const json::value* formation = teamData != nullptr && teamData->is_object()
                                       ? teamData->as_object().if_contains("formation")
                                       : nullptr;
    if (formation == nullptr || !formation->is_array()) return {};
    for (const json::value& hero : formation->as_array()) {
        if (!hero.is_object()) {
            // Keeps the slot, so that a team with a gap in the middle fights from the same
            // positions as shown.
            team.emplace_back();
            continue;
        }
        const json::object& slot = hero.as_object();
        team.push_back({TextOf(slot, "followerId"), static_cast<int>(IntOf(slot, "level", 1)),
                        static_cast<int>(IntOf(slot, "star", 1)), false});
    }
    // Pads a shorter formation with empty slots, or cuts a longer one, to exactly five.
    team.resize(5);
    return team;
}

namespace {

// The power of a player's defence team with its gear and the account's bonuses, as the
// player's own row shows it.
std::int64_t DefencePower(const json::object& config, Account& account) {
    // Ids that aren't strings become empty ones, which keeps the positions of the others in the
    // team.
    std::vector<std::string> defence;
    for (const json::value& id : ArrayAt(Pvp(account), "defenceFormation"))
        defence.push_back(id.is_string() ? std::string(id.as_string()) : "");
    const AccountBonuses bonuses = BonusesOf(config, account);
    return TeamPower(config, PowerTeam(TeamOfCards(account.save, defence)), &bonuses);
}

// The season's board: the sandbox's players, each with the power of its defence, and a dozen
// bots, best rating first.
json::array Board(Context& context) {
    const auto configDocument = SharedConfig(context.server);
    json::array board;
    for (Account* other : context.server.GetState().Accounts()) {
        // ArenaBot lends the row its set of members and nothing more: each value is replaced
        // below, and the rank after the sort.
        json::object entry = ArenaBot(*other, 0);
        entry["pvpElo"] = Elo(*other);
        entry["nickName"] = TextOf(other->save, "name");
        entry["userId"] = other->id;
        entry["currentLevel"] = IntOf(ObjectAt(other->save, "progress"), "currentLevel", 1);
        entry["avatarId"] =
            TextOf(ObjectAt(ObjectAt(other->save, "inventory"), "mainCharacter"), "avatarId");
        entry["teamData"] = TeamData(*other, ArrayAt(Pvp(*other), "defenceFormation"), 0);
        entry["defenceFormationCp"] = DefencePower(*configDocument, *other);
        board.push_back(std::move(entry));
    }
    // These are the asking player's bots, with that player's heroes and rating changes, so two
    // players can see different bot rows. Numbers start at 1, as in the offers.
    for (int i = 1; i <= kBoardBots; ++i) {
        board.push_back(ArenaBot(context.Player(), i));
    }
    // The comparison is strict, so equal ratings are ties, which a stable sort leaves in the order
    // of insertion: players ahead of bots.
    StableSort(board, [](const json::value& a, const json::value& b) {
        return IntOf(a.as_object(), "pvpElo") > IntOf(b.as_object(), "pvpElo");
    });
    // Ranks start at 1 and follow the sorted position, so two rows of equal rating still get
    // different ranks.
    for (std::size_t i = 0; i < board.size(); ++i)
        board[i].as_object()["rank"] = static_cast<std::int64_t>(i + 1);
    return board;
}

HttpResponse LeaderBoard(Context& context) {
    Account& account = context.Player();
    json::array board = Board(context);
    // Stays 0 if no row carries the player's id, which no ranked row can show.
    std::int64_t selfRank = 0;
    for (const json::value& entry : board)
        if (TextOf(entry.as_object(), "userId") == account.id)
            selfRank = IntOf(entry.as_object(), "rank");
    json::object& pvp = Pvp(account);
    json::array found = ArrayAt(pvp, "resultFindMatch");
    // Draws an offer only when none is saved, so opening the board doesn't use up a round or
    // replace the opponents the player was shown.
    if (found.empty()) found = FindMatch(account);
    return Ok(context, {{"leaderBoard", std::move(board)},
                        {"selfRank", selfRank},
                        {"resultFindMatch", std::move(found)},
                        {"playerUnionHeroes", json::array()},
                        {"selfElo", Elo(account)},
                        {"seasonDays", kSeasonDays},
                        {"attackFormation", ArrayAt(pvp, "attackFormation")},
                        {"defenceFormation", ArrayAt(pvp, "defenceFormation")}});
}

HttpResponse BuyTickets(Context& context) {
    const std::int64_t count = IntOf(context.Body(), "ticket");
    if (count < 1) return Refuse(400, ErrorCode::BadRequest, "ticket must be at least 1");
    Account& account = context.Player();
    json::object& pvp = Pvp(account);
    ItemList price;
    const std::int64_t done = IntOf(pvp, "buyTicketTimes");
    // Each ticket is priced by its own purchase number. After 2 earlier purchases, an order of 3
    // adds the prices for times 3, 4 and 5, so one large order costs as much as single ones.
    for (std::int64_t i = 0; i < count; ++i) {
        const json::object* row =
            ConfigRow(context.server, "PvpTicketPriceConfig", "time", std::to_string(done + i + 1));
        for (const auto& p :
             row ? ParseItems(TextOf(*row, "price")) : ItemList{{"CUR2", kTicketGems}})
            price.push_back(p);
    }
    ItemChange items(account);
    // The whole price is paid at once, before the tickets are granted and the counter is raised. A
    // refused order therefore doesn't make the next ticket dearer.
    if (!items.Pay(price)) return RefuseNotEnough();
    const ItemList tickets{{"CUR7", static_cast<double>(count)}};
    items.Grant(tickets);
    pvp["buyTicketTimes"] = done + count;
    json::object members{{"remainItems", Remain(account, price, tickets)},
                         {"buyTicketTimes", done + count}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse ChangeDefence(Context& context) {
    Account& account = context.Player();
    const auto* formation = context.Body().if_contains("formation");
    // A shorter formation is accepted; more than five slots are not.
    if (formation == nullptr || !formation->is_array() || formation->as_array().size() > 5)
        return Refuse(400, ModeError::BadFormation, "STRING_FORMATION_INVALID");
    bool anyone = false;
    for (const json::value& id : formation->as_array()) {
        if (!id.is_string())
            return Refuse(400, ModeError::BadFormation, "STRING_FORMATION_INVALID");
        // An empty string is an empty slot and is stored as such, to keep the others' positions.
        if (id.as_string().empty()) continue;
        if (FindHero(account, id.as_string()) == nullptr)
            return Refuse(400, ModeError::BadFormation, "STRING_FORMATION_INVALID");
        anyone = true;
    }
    // Refusing a team of empty slots matters to the rest of the arena, where such a team counts as
    // no defence chosen.
    if (!anyone) return Refuse(400, ModeError::BadFormation, "STRING_FORMATION_EMPTY");
    // Written after every id has passed, so a refused request leaves the former defence in place.
    Pvp(account)["defenceFormation"] = *formation;
    return Ok(context);
}

// The daily reward of the rank band, once per server day.
HttpResponse DailyReward(Context& context) {
    Account& account = context.Player();
    json::object& pvp = Pvp(account);
    const std::int64_t today = ServerDayStart(context.Now());
    // A claim made at any time today is at or after the day's start and blocks another; one from
    // yesterday is before it and doesn't.
    if (IntOf(pvp, "timeReceiveDailyReward") >= today) return RefuseAlreadyClaimed();
    const std::int64_t rank = std::max<std::int64_t>(1, IntOf(context.Body(), "selfRank", 1));
    ItemList reward;
    // The first row whose rankRange reaches the rank wins, so the rows must be in ascending order.
    // With ranges of 10 and then 100, rank 40 would take the second.
    for (const json::value& row : ConfigRows(context.server, "PvpRewardConfig")) {
        if (row.is_object() && rank <= IntOf(row.as_object(), "rankRange")) {
            reward = ParseItems(TextOf(row.as_object(), "dailyReward"));
            break;
        }
    }
    // Used when no row fits or the row's reward is empty: rank 1 gets 200 - 10 = 190 CUR2, and
    // from rank 18 on the amount stays at 20. Two CUR7 come with it.
    if (reward.empty())
        reward = {{"CUR2", std::max(20.0, 200.0 - 10.0 * static_cast<double>(rank))}, {"CUR7", 2}};
    // A running arena reward event multiplies the band's reward, as the client shows it.
    const std::int64_t multiple = std::max<std::int64_t>(1, IntOf(pvp, "multipleReward", 1));
    // Changes the list itself, so the grant and the reply's dictReward show the same multiplied
    // amounts.
    for (auto& item : reward) item.second *= static_cast<double>(multiple);
    pvp["timeReceiveDailyReward"] = context.Now();
    ItemChange items(account);
    items.Grant(reward);
    json::object members{{"dictReward", ItemMap(reward)},
                         {"timeReceiveDailyReward", context.Now()}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse History(Context& context) {
    Account& account = context.Player();
    json::object& pvp = Pvp(account);
    const json::array& history = ArrayAt(pvp, "history");
    json::object opponents;
    for (const json::value& report : history) {
        if (!report.is_object()) continue;
        for (const std::string_view side : {"attackerUserId", "defenderUserId"}) {
            const std::string id = TextOf(report.as_object(), side);
            // Each opponent is described once, however many reports name them, and the player not
            // at all.
            if (id.empty() || id == account.id || opponents.contains(id)) continue;
            Account* other = context.server.GetState().FindById(id);
            json::object entry = ArenaBot(account, BotNumber(id).value_or(0));
            // Puts back the id as the report spells it. For an older "bot-5" ArenaBot has set
            // "30000005", and the entry would no longer agree with its key.
            entry["userId"] = id;
            if (other != nullptr) entry["nickName"] = TextOf(other->save, "name");
            opponents[id] = std::move(entry);
        }
    }
    return Ok(context, {{"dictUserPvpData", std::move(opponents)}, {"history", history}});
}

// The powers of a report's sides as their teams stand: the player's as its fight or its
// defence reckons them, and a bot's as its offer shows it.
void ReportPowers(Server& server, Account& account, json::object& report) {
    const auto configDocument = SharedConfig(server);
    const json::object& config = *configDocument;
    // The player's attack is reckoned with the main team and the player's defence with the defence
    // team, both with the account's bonuses. The `attacking` flag makes no difference for an
    // opponent.
    const auto power = [&](std::string_view userId, bool attacking) -> std::int64_t {
        if (userId == account.id) {
            if (!attacking) return DefencePower(config, account);
            const AccountBonuses bonuses = BonusesOf(config, account);
            return TeamPower(config, PowerTeam(PlayerTeam(account.save)), &bonuses);
        }
        // No bonuses are counted for an opponent. The team comes from the saved offer if it holds
        // this id, else from the bot made anew, and is empty for other ids.
        return TeamPower(config, PowerTeam(ArenaOpponentTeam(account, userId)), nullptr);
    };
    report["attackerCp"] = power(TextOf(report, "attackerUserId"), true);
    report["defenderCp"] = power(TextOf(report, "defenderUserId"), false);
}

// Rivals try the player's defence too: half an hour after the last fight the player was in, the
// bot rated next below them attacks it, the fight going to the stronger team. The try is settled
// with the player's next fight, whose result brings it in the record and the rating.
constexpr std::int64_t kRivalPauseMs = 30 * 60 * 1000;
// Points the player loses when the rival wins; the rival gains the same number.
constexpr std::int64_t kRivalWinElo = 15;
// Points the player gains when the defence holds; the rival loses the same number.
constexpr std::int64_t kRivalLossElo = 10;

bool HasDefence(Account& account) {
    for (const json::value& id : ArrayAt(Pvp(account), "defenceFormation"))
        if (id.is_string() && !id.as_string().empty()) return true;
    return false;
}

}  // namespace

void SettleRivalAttack(Server& server, Account& account, std::string_view opponentId) {
    json::object& pvp = Pvp(account);
    json::array& history = ArrayAt(pvp, "history");
    // Relies on the history having its newest report first. Without an earlier fight there is
    // nothing to count the pause from, and without a chosen defence nothing to attack.
    if (history.empty() || !history.front().is_object() || !HasDefence(account)) return;
    // The attack is dated by when it fell due, not by when it is settled. After a fight at 12:00,
    // a call at 12:10 does nothing, and one at 15:00 records a single attack dated 12:30.
    const std::int64_t at = IntOf(history.front().as_object(), "startAt") + kRivalPauseMs;
    if (at > server.Now()) return;
    const std::int64_t elo = Elo(account);
    const std::optional<std::int64_t> opponent = BotNumber(opponentId);
    std::optional<std::int64_t> rival;
    for (std::int64_t number = 1; number <= kBoardBots; ++number) {
        // Leaves out the bot the player is fighting now. For an opponent who isn't a bot the
        // optional is empty, equals no number, and nobody is left out.
        if (opponent == number) continue;
        const std::int64_t rating = BotElo(account, number);
        // Picks the highest rating strictly below the player's; on a tie the lower number stays.
        // With unmoved ratings, a player at 1000 meets bot 2 at 974, or bot 1 at 937 when fighting
        // bot 2.
        if (rating < elo && (!rival || rating > BotElo(account, *rival))) rival = number;
    }
    // Happens when no candidate is rated below the player, for example at 937 with unmoved
    // ratings.
    if (!rival) return;
    const std::string rivalId = BotId(*rival);
    // Here the player is the defender, so attackerWin tells whether the rival won. The result, the
    // change and both powers are starting values, filled in below.
    json::object report{{"attackerWin", false},
                        {"startAt", at},
                        {"eloChange", 0},
                        {"defenderUserId", account.id},
                        {"attackerReport", json::object()},
                        {"defenderReport", json::object()},
                        {"attackerCp", 0},
                        {"defenderCp", 0},
                        {"idHeadGearAttacker", ""},
                        {"idHeadGearDefender", ""},
                        {"attackerUserId", rivalId},
                        {"enemyName", ""},
                        {"enemyLevel", 0},
                        {"enemyAvatar", ""}};
    // Has to come before the result is decided, since it sets the two powers compared next; it
    // finds the sides by the ids already in the report.
    ReportPowers(server, account, report);
    // Equal powers count as a successful defence.
    const bool won = IntOf(report, "attackerCp") > IntOf(report, "defenderCp");
    // The report carries the player's change, as a defence report does.
    const std::int64_t change = won ? -kRivalWinElo : kRivalLossElo;
    report["attackerWin"] = won;
    report["eloChange"] = change;
    // The rating stops at 0, but the report and the rival keep the full change: a loss of 15 at a
    // rating of 5 leaves 0, and the rival still gains 15.
    pvp["arenaElo"] = std::max<std::int64_t>(0, elo + change);
    json::object& changes = BotEloChanges(account);
    // Subtracts the player's change, so the rival moves the other way: -15 for the player is +15
    // for the bot.
    changes[rivalId] = IntOf(changes, rivalId) - change;
    // Goes to the front to keep the newest report first, which is where the next call reads the
    // time from.
    history.insert(history.begin(), std::move(report));
}

namespace {

// A new day: the season runs on (a finished one gives way to the next, which began the day
// before, so that it is running at once) and the day's free fights come back.
void ArenaNewDay(Server& server, Account& account) {
    json::object& pvp = Pvp(account);
    const std::int64_t now = server.Now();
    // A player without a stored season end also comes here, and so gets season 1 on the first new
    // day.
    if (IntOf(pvp, "timeEndSeason") <= now) {
        // The season starts at the beginning of yesterday and ends 14 days after that. However
        // long the player was away, the number goes up by one.
        const std::int64_t start = ServerDayStart(now) - DayMs;
        const std::int64_t season = IntOf(pvp, "seasonNumber") + 1;
        pvp["seasonNumber"] = season;
        pvp["currentSeason"] = "S" + std::to_string(season);
        pvp["timeStartSeason"] = start;
        pvp["timeEndSeason"] = start + kSeasonDays * DayMs;
    }
    // Set only when missing, so a multiplier already stored outlives the change of day.
    if (!pvp.contains("multipleReward")) pvp["multipleReward"] = 1;
    // Assigned, not added, so unused free fights don't pile up.
    pvp["freeTicket"] = kDailyFreeFights;
    // Sample reports name the player "SELF", give their times as offsets before now and carry
    // no powers.
    for (json::value& entry : ArrayAt(pvp, "history")) {
        if (!entry.is_object()) continue;
        json::object& report = entry.as_object();
        // Later lookups, such as those in History and ReportPowers, compare with the account's id,
        // so the marker has to be replaced before the powers are reckoned.
        for (const std::string_view side : {"attackerUserId", "defenderUserId"})
            if (TextOf(report, side) == "SELF") report[side] = account.id;
        // An offset of -3600000 becomes the time one hour before now. The result is no longer
        // negative, so the next new day leaves it alone.
        if (IntOf(report, "startAt") < 0) report["startAt"] = now + IntOf(report, "startAt");
        // A report with at least one power set keeps its figures; otherwise both are reckoned from
        // the teams as they are today.
        if (IntOf(report, "attackerCp") == 0 && IntOf(report, "defenderCp") == 0)
            ReportPowers(server, account, report);
    }
}

// ---- Hero trial ----

constexpr int kTrialStages = 10;
// A claim sends this in the same "stage" member as a stage's number, so it must stay outside 1 to
// kTrialStages.
constexpr int kTrialChestId = 100;

json::object& Trial(Context& context) {
    json::object& trial = context.Player().Feature("heroTrial");
    // The trial is built on first use and kept in the player's data; the presence of "stages"
    // marks it as built, so wins and claims survive later calls.
    if (!trial.contains("stages")) {
        json::array stages;
        for (int s = 1; s <= kTrialStages; ++s) {
            json::array enemies;
            for (int slot = 0; slot < 5; ++slot) {
                // Later stages fill more slots: stage 1 has 1 / 2 + 1 = 1 and so fills slots 0 and
                // 1, stage 4 fills four, and from stage 6 on all five are filled. Stage 9 has
                // enemies of level 90 with 1 + 9 / 3 = 4 stars.
                enemies.push_back(slot > s / 2 + 1 ? json::value(nullptr)
                                                   : json::value(json::object{
                                                         {"level", 10 * s},
                                                         {"star", 1 + s / 3},
                                                         {"followerId", slot % 2 ? "CB01" : "CH01"},
                                                         {"isTrialHero", false}}));
            }
            stages.push_back(json::object{
                {"stage", s},
                {"isClaimed", false},
                {"hasWon", false},
                {"rewards", json::array{json::object{{"itemId", "CUR2"}, {"number", 20 * s}}}},
                {"enemies", std::move(enemies)}});
        }
        json::array quests;
        // The three quests ask for 3, 6 and 9 stage wins and give 1, 2 and 3 CUR8.
        for (int q = 1; q <= 3; ++q) {
            quests.push_back(
                json::object{{"id", q},
                             {"questType", "WinStage"},
                             {"progress", 0},
                             {"requireNumber", q * 3},
                             {"isClaimed", false},
                             {"reward", json::object{{"itemId", "CUR8"}, {"number", q}}}});
        }
        trial = json::object{
            {"allStagesReward", json::array()},
            {"treasureChest", json::object{{"id", kTrialChestId},
                                           {"rewards", json::array{json::object{{"itemId", "CUR8"},
                                                                                {"number", 10}}}},
                                           {"isClaimed", false}}},
            {"stages", std::move(stages)},
            {"quests", std::move(quests)},
            {"totalStageWin", 0},
            {"endTime", ServerDayStart(context.Now()) + 7 * DayMs}};
        context.Changed();
    }
    // Unclaimed chests of the stages won, summed by item.
    json::object sum;
    // With stages 1 and 2 won and unclaimed, the sum is 20 + 40 = 60 CUR2. The treasure chest
    // isn't part of it.
    for (const json::value& stage : trial["stages"].as_array()) {
        const json::object& s = stage.as_object();
        if (!BoolOf(s, "hasWon") || BoolOf(s, "isClaimed")) continue;
        for (const json::value& item : s.at("rewards").as_array())
            sum[TextOf(item.as_object(), "itemId")] =
                NumberOf(sum, TextOf(item.as_object(), "itemId")) +
                NumberOf(item.as_object(), "number");
    }
    json::array all;
    for (const auto& [id, number] : sum)
        all.push_back(json::object{{"itemId", id}, {"number", number}});
    // Rebuilt on every call because wins and claims change it. The claim handlers call Trial
    // before they mark anything, so the stored list shows their claim from the next call on.
    trial["allStagesReward"] = std::move(all);
    return trial;
}

HttpResponse TrialClaimStage(Context& context) {
    // Calling Trial first makes sure that the stages and the chest exist before they are read
    // below.
    json::object& trial = Trial(context);
    const std::int64_t stage = IntOf(context.Body(), "stage");
    ItemList reward;
    if (stage == kTrialChestId) {
        json::object& chest = trial["treasureChest"].as_object();
        if (BoolOf(chest, "isClaimed")) return RefuseAlreadyClaimed();
        // The chest needs all ten stages won, whether or not their own rewards have been claimed.
        if (IntOf(trial, "totalStageWin") < kTrialStages)
            return RefuseNotReached("STRING_WIN_EVERY_STAGE");
        chest["isClaimed"] = true;
        for (const json::value& item : chest["rewards"].as_array())
            reward.emplace_back(TextOf(item.as_object(), "itemId"),
                                NumberOf(item.as_object(), "number"));
    } else {
        json::object* found = nullptr;
        for (json::value& s : trial["stages"].as_array())
            if (IntOf(s.as_object(), "stage") == stage) found = &s.as_object();
        // Also the answer to a number outside 1 to 10 other than the chest's.
        if (found == nullptr) return Refuse(400, ModeError::Unknown, "STRING_STAGE_NOT_FOUND");
        if (BoolOf(*found, "isClaimed")) return RefuseAlreadyClaimed();
        if (!BoolOf(*found, "hasWon")) return RefuseNotReached("STRING_WIN_THE_STAGE_FIRST");
        (*found)["isClaimed"] = true;
        for (const json::value& item : (*found)["rewards"].as_array())
            reward.emplace_back(TextOf(item.as_object(), "itemId"),
                                NumberOf(item.as_object(), "number"));
    }
    // Reached by the chest and the stages alike, after every refusal, with the entry already
    // marked as claimed; a second request is then turned away.
    ItemChange items(context.Player());
    items.Grant(reward);
    json::object members{{"stage", stage}, {"isClaimed", true}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse TrialClaimQuest(Context& context) {
    json::object& trial = Trial(context);
    const std::int64_t questId = IntOf(context.Body(), "questId");
    for (json::value& quest : trial["quests"].as_array()) {
        json::object& q = quest.as_object();
        if (IntOf(q, "id") != questId) continue;
        if (BoolOf(q, "isClaimed")) return RefuseAlreadyClaimed();
        // Measured by the trial's total of wins, so one win counts towards all three quests at
        // once.
        if (IntOf(trial, "totalStageWin") < IntOf(q, "requireNumber"))
            return RefuseNotReached("STRING_QUEST_NOT_COMPLETE");
        q["isClaimed"] = true;
        ItemChange items(context.Player());
        items.Grant({{TextOf(q["reward"].as_object(), "itemId"),
                      NumberOf(q["reward"].as_object(), "number")}});
        json::object members{{"questId", questId}, {"isClaimed", true}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    }
    // Reached when no quest has the id, since a matching one returns from inside the loop.
    return Refuse(400, ModeError::Unknown, "STRING_QUEST_NOT_FOUND");
}

}  // namespace

// Every route here asks for a session, and the handlers use context.Player() without a check of
// their own.
void RegisterModesRoutes(Router& router) {
    // Arena.
    router.Post(GameRoute("/arena/find-match"), Access::Session, [](Context& context) {
        // Each request draws a new offer and replaces the saved one. The free fights left are
        // reported with it, not spent.
        json::array found = FindMatch(context.Player());
        return Ok(context, {{"resultFindMatch", std::move(found)},
                            {"freeTicket", IntOf(Pvp(context.Player()), "freeTicket")}});
    });
    router.Post(GameRoute("/arena/buy-tickets"), Access::Session, BuyTickets);
    router.Post(GameRoute("/user/formation/defender/change"), Access::Session, ChangeDefence);
    router.Post(GameRoute("/arena/claim/daily-reward"), Access::Session, DailyReward);
    router.Post(GameRoute("/arena/history"), Access::Session, History);
    router.Post(GameRoute("/arena/leaderboard"), Access::Session, LeaderBoard);
    // Answers with the same full board as the route above, not with a list of changes.
    router.Post(GameRoute("/arena/elo-change/leaderboard"), Access::Session, LeaderBoard);
    router.OnNewDay(ArenaNewDay);
    // Hero trial.
    router.Get("/api/game/hero-trial", Access::Session,
               [](Context& context) { return Ok(context, Trial(context)); });
    router.Post("/api/game/hero-trial/quest/claim", Access::Session, TrialClaimQuest);
    router.Post("/api/game/hero-trial/stage/claim", Access::Session, TrialClaimStage);
}

}  // namespace Velkar::Sandbox
