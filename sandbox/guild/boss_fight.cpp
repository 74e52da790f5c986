/*
 * Keeps the rules and records of the guild boss fights: who may fight, what the damage earns, and
 * what is stored afterwards. RollPeriods renews tickets and the twisted boss, CheckFight decides
 * on entry, and EndRecord then spends the ticket, pays the rewards, raises the best damage and
 * logs the fight. Tickets and damage records lie in the player's save, while the fight logs are
 * shared by the guild in the server's global state. CheckFight and EndRecord do not renew anything
 * themselves, so RollPeriods has to run before them for the tickets to be those of the current
 * period.
 */
#include "sandbox/guild/boss_fight.h"

#include <algorithm>
#include <map>
#include <vector>

#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox::GuildBoss {

namespace json = boost::json;

namespace {

// AddLog trims to this after each fight; every log key has its own list.
constexpr std::size_t kLogsKept = 30;
// The fights a sample guild's bots have already made when the player first looks.
constexpr std::size_t kSeededFights = 8;
constexpr std::int64_t WeekMs = 7 * DayMs;
// What one chest milestone is worth, and one thrown chest.
constexpr double kCoinPerChest = 30;
constexpr double kGoldPerChest = 5000;
constexpr double kGemsPerDrop = 5;
constexpr double kOrePerDrop = 20;

// Any state other than team or twisted gets the solo table, so the state should have passed
// IsGuildBoss before.
std::string_view RewardTable(int state) {
    return state == TeamState      ? "GuildTeamBossRewardConfig"
           : state == TwistedState ? "GuildTwistedBossRewardConfig"
                                   : "GuildSoloBossRewardConfig";
}

std::int64_t NextMidnight(std::int64_t now) {
    // Midnight itself counts as the start of the new day: at 5.4 days the result is 6 days, and at
    // exactly 6 it is 7.
    return (now / DayMs + 1) * DayMs;
}

// The mastery level a best damage reaches: the highest rewarded rung at or below it.
int MasteryLevel(const Server& server, std::int64_t damage) {
    int level = 0;
    for (const json::value& row : ConfigRows(server, "GuildTwistedBossRewardConfig")) {
        // A rung without a dungeon reward does not count as a level. With rung 1 at 100, an
        // unrewarded rung 2 at 500 and rung 3 at 900, a damage of 600 gives level 1. The highest
        // match is taken, so the order of the rows does not matter.
        if (!row.is_object() || TextOf(row.as_object(), "rewardDungeon").empty()) continue;
        if (IntOf(row.as_object(), "dmg") <= damage)
            level = std::max<int>(level, static_cast<int>(IntOf(row.as_object(), "bossLevel")));
    }
    return level;
}

// The state before any fight; a levelReward of 0 means that no rung has been paid yet.
json::object DamageRecord(std::string_view bossId) {
    return {{"bossId", bossId}, {"damage", 0},
            {"levelReward", 0}, {"formations", json::array{}},
            {"lastDamage", 0},  {"lastLevelReward", 0}};
}

}  // namespace

bool IsGuildBoss(int state) {
    return state == SoloState || state == TeamState || state == TwistedState;
}

// These members count the tickets used, not those left, so a new period sets them to 0.
std::string TicketMember(int state) {
    return state == SoloState   ? "soloBossTicket"
           : state == TeamState ? "teamBossTicket"
                                : "twistedBossTicket";
}

// Each twisted boss has a log of its own, while solo and team fights share one log each whatever
// the boss.
std::string LogKey(int state, std::string_view bossId) {
    if (state == SoloState) return "solo";
    if (state == TeamState) return "team";
    return "twisted-" + std::string(bossId);
}

std::string GuildOf(const Account& account) {
    const auto* guild = account.save.if_contains("guild");
    return guild && guild->is_object() ? TextOf(guild->as_object(), "guildId") : std::string();
}

// The record is shared by all members, and a change through this pointer is seen by every one of
// them. It is null for a player without a guild and for a guild id that is not in the list.
json::object* GuildRecord(Server& server, const Account& account) {
    const std::string id = GuildOf(account);
    if (id.empty()) return nullptr;
    json::object& list = ObjectAt(server.GetState().Global("guilds"), "list");
    auto* guild = list.if_contains(id);
    return guild && guild->is_object() ? &guild->as_object() : nullptr;
}

std::int64_t Allowance(const Server& server, const Account& account, int state) {
    const json::array& rows = ConfigRows(server, "VipConfig");
    if (rows.empty()) return 1;
    const auto* progress = account.save.if_contains("progress");
    const std::int64_t vip =
        progress && progress->is_object() ? IntOf(progress->as_object(), "currentLevelVip") : 0;
    // The VIP level is the row number, held within the table: level 20 with 16 rows uses row 15. A
    // missing column gives one ticket.
    const auto& row = rows[static_cast<std::size_t>(
        std::clamp<std::int64_t>(vip, 0, static_cast<std::int64_t>(rows.size()) - 1))];
    if (!row.is_object()) return 1;
    const std::string member = state == SoloState   ? "guildSoloBossTicket"
                               : state == TeamState ? "guildTeamBossTicket"
                                                    : "guildTwistedBossTicket";
    return IntOf(row.as_object(), member, 1);
}

std::int64_t UsedTickets(Account& account, int state) {
    return IntOf(ObjectAt(account.save, "guild"), TicketMember(state));
}

// An empty result means the fight may start; otherwise it is the key of the reason. Nothing is
// spent here, as EndRecord counts the ticket.
std::string CheckFight(Server& server, Account& account, int state) {
    if (GuildOf(account).empty()) return "STRING_JOIN_A_GUILD_FIRST";
    if (UsedTickets(account, state) >= Allowance(server, account, state))
        return "STRING_NOT_ENOUGH_DUNGEON_TICKET";
    if (state == TeamState) {
        const json::object* guild = GuildRecord(server, account);
        // The team boss is open only until a time held on the guild's shared record, so it opens
        // and closes for all members at once.
        if (!guild || IntOf(*guild, "endTeamBossTime") <= server.Now())
            return "STRING_GUILD_TEAM_BOSS_CLOSED";
    }
    return {};
}

// Joins two tables: the chests name a boss level, and the reward table of the state gives the
// damage for that level. The result follows the order of the chest table.
std::vector<std::int64_t> ChestThresholds(const Server& server, int state) {
    std::map<std::int64_t, std::int64_t> byLevel;
    for (const json::value& row : ConfigRows(server, RewardTable(state))) {
        if (row.is_object())
            byLevel[IntOf(row.as_object(), "bossLevel")] = IntOf(row.as_object(), "dmg");
    }
    std::vector<std::int64_t> thresholds;
    for (const json::value& chest : ConfigRows(server, "GuildBossChestConfig")) {
        if (!chest.is_object()) continue;
        const auto found = byLevel.find(IntOf(chest.as_object(), "bossLevel"));
        // A chest without a matching level keeps its place with a 0, so the later thresholds stay
        // aligned with their chests; ChestsReached does not count it.
        thresholds.push_back(found == byLevel.end() ? 0 : found->second);
    }
    return thresholds;
}

int ChestsReached(const Server& server, int state, std::int64_t damage) {
    int reached = 0;
    // Thresholds of 100, 0 and 500 with a damage of 600 give two chests.
    for (const std::int64_t threshold : ChestThresholds(server, state))
        if (threshold > 0 && damage >= threshold) ++reached;
    return reached;
}

// The same gems and ore as in FightRewards, without gold or coin: three chests make 15 HG and 60
// CUR2.
json::object DropTotals(int chests) {
    return {{"HG", kGemsPerDrop * chests}, {"CUR2", kOrePerDrop * chests}};
}

std::vector<std::pair<std::string, double>> FightRewards(const Server& server, int state,
                                                         std::int64_t damage) {
    const int chests = ChestsReached(server, state, damage);
    // Doubles CUR1 and CUR10 for the team boss but not HG and CUR2. A team fight with two chests
    // pays 2 * (10,000 + 1,000) = 22,000 CUR1, 120 CUR10, 10 HG and 40 CUR2.
    const double scale = state == TeamState ? 2 : 1;
    // Every fight earns a little gold; each chest reached adds coin, gold, gems and ore.
    return {{"CUR1", scale * (kGoldPerChest * chests + 1000)},
            {"CUR10", scale * kCoinPerChest * chests},
            {"HG", kGemsPerDrop * chests},
            {"CUR2", kOrePerDrop * chests}};
}

json::array& Logs(Server& server, const Account& account, std::string_view key) {
    json::object& guilds = ObjectAt(server.GetState().Global("guildBoss"), GuildOf(account));
    // Only a missing key is seeded. A guild with no other members gets an empty list, which then
    // counts as seeded too.
    if (guilds.if_contains(key) == nullptr) {
        // A sample guild's bots have fought before the player came.
        json::array seeded;
        if (const json::object* guild = GuildRecord(server, account)) {
            std::int64_t damage = 96'000;
            if (const auto* members = guild->if_contains("members");
                members && members->is_array()) {
                // Two days of fights: each bot has been at the boss twice.
                std::vector<const json::object*> fighters;
                for (const json::value& member : members->as_array())
                    if (member.is_object() && TextOf(member.as_object(), "userId") != account.id)
                        fighters.push_back(&member.as_object());
                // Goes round the fighters twice: three make six fights, and five stop at the limit
                // of eight. Without fighters the loop does not run, so the remainder below is not
                // taken by zero.
                for (std::size_t n = 0; n < 2 * fighters.size() && seeded.size() < kSeededFights;
                     ++n) {
                    const json::object& who = *fighters[n % fighters.size()];
                    seeded.push_back(json::object{
                        {"userId", IntOf(who, "userId")},
                        {"avatarId", TextOf(who, "avatarId")},
                        {"frameId", TextOf(who, "frameId")},
                        {"name", TextOf(who, "name")},
                        {"playedAt",
                         server.Now() - static_cast<std::int64_t>(seeded.size() + 1) * 3'600'000},
                        {"playerReports",
                         json::object{{"LH11-60-5", json::array{damage, 0, 1200}}}},
                        {"enemyReports", json::object{{"B3-1-1", json::array{8400, 0, damage}}}},
                        {"playerEquipments", json::object()},
                        {"enemyEquipments", json::object()},
                        {"damage", damage}});
                    // Each older fight is a quarter weaker: 96,000, then 72,000, then 54,000.
                    damage = damage * 3 / 4;
                }
            }
        }
        guilds[key] = std::move(seeded);
    }
    return guilds[key].as_array();
}

void AddLog(Server& server, Account& account, std::string_view key, std::int64_t damage,
            const json::object& playerReports, const json::object& enemyReports) {
    // Fetching the log first seeds it, so the new fight lands in front of the bots' earlier ones.
    json::array& logs = Logs(server, account, key);
    // The fighter's portrait and frame are those of their main character, as members see them.
    const json::object none;
    const auto* inventory = account.save.if_contains("inventory");
    const auto* main = inventory && inventory->is_object()
                           ? inventory->as_object().if_contains("mainCharacter")
                           : nullptr;
    // The empty object stands in when the save has no main character, so the lookups below need no
    // checks of their own.
    const json::object& look = main && main->is_object() ? main->as_object() : none;
    std::int64_t userId = 0;
    // Gathers the digits of the id into a number and passes over everything else: `a12-3` becomes
    // 123, and an id without digits 0.
    for (const char c : account.id)
        userId = c >= '0' && c <= '9' ? userId * 10 + (c - '0') : userId;
    logs.insert(logs.begin(), json::object{{"userId", userId},
                                           {"avatarId", TextOf(look, "avatarId")},
                                           {"frameId", TextOf(look, "frameId")},
                                           {"name", TextOf(account.save, "name")},
                                           {"playedAt", server.Now()},
                                           {"playerReports", playerReports},
                                           {"enemyReports", enemyReports},
                                           {"playerEquipments", json::object()},
                                           {"enemyEquipments", json::object()},
                                           {"damage", damage}});
    if (logs.size() > kLogsKept) logs.resize(kLogsKept);
}

// Settles a finished fight without asking again whether it was allowed, so CheckFight must come
// before it. The ticket is spent whatever the damage was.
json::object EndRecord(Server& server, Account& account, int state, const std::string& bossId,
                       std::int64_t damage, const json::array& formation,
                       const json::object& playerReports, const json::object& enemyReports) {
    json::object record{{"errorMessage", nullptr}, {"errorCode", 0}, {"httpCode", 200}};
    json::object& guild = ObjectAt(account.save, "guild");
    const std::string ticket = TicketMember(state);
    guild[ticket] = IntOf(guild, ticket) + 1;
    // One ItemChange collects the fight's rewards and those of the mastery rungs, so WriteTo must
    // wait until both are granted.
    ItemChange items(account);
    items.Grant(FightRewards(server, state, damage));
    if (state == TwistedState) {
        // The whole list of the twisted bosses' records, the current one raised.
        json::array& bosses = ArrayAt(guild, "twistedBosses");
        json::object* current = nullptr;
        for (json::value& entry : bosses) {
            if (entry.is_object() && TextOf(entry.as_object(), "bossId") == bossId)
                current = &entry.as_object();
        }
        if (current == nullptr) {
            bosses.push_back(DamageRecord(bossId));
            // Taken after the new entry is added, since a growing array may move its elements.
            current = &bosses.back().as_object();
        }
        // Read before levelReward is overwritten, as it tells which rungs were already paid. If it
        // was 2 and the best damage now reaches level 4, rungs 3 and 4 pay. A weaker fight leaves
        // the best as it was and pays no rung.
        const std::int64_t before = IntOf(*current, "levelReward");
        const std::int64_t best = std::max(IntOf(*current, "damage"), damage);
        const int level = MasteryLevel(server, best);
        // Each rung passed for the first time pays its rewards.
        for (const json::value& row : ConfigRows(server, "GuildTwistedBossRewardConfig")) {
            if (!row.is_object()) continue;
            const std::int64_t rung = IntOf(row.as_object(), "bossLevel");
            if (rung > before && rung <= level)
                items.Grant(ParseItems(TextOf(row.as_object(), "rewardDungeon")));
        }
        (*current)["damage"] = best;
        (*current)["levelReward"] = level;
        (*current)["lastDamage"] = damage;
        (*current)["lastLevelReward"] = MasteryLevel(server, damage);
        (*current)["formations"] = formation;
        // Copied once the current boss is up to date, so the reply carries this fight's result.
        record["damageRecords"] = bosses;
    } else {
        json::object& boss = ObjectAt(guild, state == TeamState ? "teamBoss" : "soloBoss");
        // The first fight starts from a blank record; later ones keep it, so the best damage
        // carries on.
        if (TextOf(boss, "bossId").empty()) boss = DamageRecord(bossId);
        boss["damage"] = std::max(IntOf(boss, "damage"), damage);
        boss["lastDamage"] = damage;
        boss["formations"] = formation;
        record["damageRecords"] = json::array{boss};
    }
    items.WriteTo(record);
    // The end of a boss fight lists under `rewards` the new amounts of the items it paid, as
    // `rewardItems` does: the client takes the gains from the difference with what it holds.
    record["rewards"] = record["rewardItems"];
    // The number of tickets used, this fight included.
    record["currentTicket"] = guild[ticket];
    record["resetDungeon"] = false;
    record["timeNextReset"] = 0;
    record["listTriggerOffer"] = json::array{};
    record["ultimateHero"] = 0;
    record["rewardPiggyBank"] = 0;
    AddLog(server, account, LogKey(state, bossId), damage, playerReports, enemyReports);
    return record;
}

void RollPeriods(Server& server, Account& account) {
    // Without a guild there is nothing to renew, and no guild members are written into the save.
    if (GuildOf(account).empty()) return;
    json::object& guild = ObjectAt(account.save, "guild");
    const std::int64_t now = server.Now();
    // Solo and team tickets share this one reset time. A missing time reads as 0 and so counts as
    // passed, which sets up a new member's first period.
    if (IntOf(guild, "resetSoloBossTime") <= now) {
        // A new day: fresh tickets for the solo and the team boss.
        guild["soloBossTicket"] = 0;
        guild["teamBossTicket"] = 0;
        guild["resetSoloBossTime"] = NextMidnight(now);
    }
    if (IntOf(guild, "nextTwistedBossResetTime") <= now) {
        // With no reset time stored yet, a boss already named in the save stays for this period
        // and is not moved on.
        const bool first = IntOf(guild, "nextTwistedBossResetTime") == 0;
        std::string boss = TextOf(guild, "currentTwistedBoss");
        if (boss.empty()) {
            boss = std::string(TwistedOrder[0]);
        } else if (!first) {
            std::size_t next = 0;
            for (std::size_t i = 0; i < std::size(TwistedOrder); ++i)
                if (TwistedOrder[i] == boss) next = (i + 1) % std::size(TwistedOrder);
            boss = std::string(TwistedOrder[next]);
        }
        guild["currentTwistedBoss"] = boss;
        guild["twistedBossTicket"] = 0;
        // Today counts as the first of the seven days: a roll during day 10 gives midnight of day
        // 11 plus six days, so the next comes at day 17.
        guild["nextTwistedBossResetTime"] = NextMidnight(now) + WeekMs - DayMs;
        // Copies the boss and its end to the shared record, so that it agrees with the save of the
        // member who rolled last.
        if (json::object* shared = GuildRecord(server, account)) {
            (*shared)["twistedBossId"] = boss;
            (*shared)["nextTwistedBossResetTime"] = guild["nextTwistedBossResetTime"];
        }
    }
    server.GetState().MarkChanged();
}

}  // namespace Velkar::Sandbox::GuildBoss
