// The guild bosses: the fight logs of the solo boss, the team boss and each twisted-realm boss,
// raids that repeat the member's last fight with every ticket left, the team boss that the
// guild's leader opens for a day with the guild's activity points, and the reset of the
// twisted-realm tickets. The fights themselves are the battle socket's.

#include <algorithm>
#include <string>

#include "sandbox/boot/player.h"
#include "sandbox/core/http.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/guild/boss_fight.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace GuildBossError {
inline constexpr int NoGuild = 4600;
// Raid gives this code in two cases: when CheckFight turns a team fight down, whatever its reason,
// and when the day's allowance has no ticket left.
inline constexpr int NoTicket = 4601;
inline constexpr int NoFightYet = 4602;
inline constexpr int NotLeader = 4603;
}  // namespace GuildBossError

const std::string Guild = GameRoute("/guild");
constexpr double kDefaultOpenPoints = 9000;

// Shared by the logs, the raids, the opening and the ticket reset, so a player without a guild
// gets the same refusal from each of them.
HttpResponse RefuseNoGuild() {
    return Refuse(400, GuildBossError::NoGuild, "STRING_JOIN_A_GUILD_FIRST");
}

// `key` has to be spelled as LogKey spells it, since the fights file their logs under that key.
HttpResponse LogsOf(Context& context, const std::string& key) {
    if (GuildBoss::GuildOf(context.Player()).empty()) return RefuseNoGuild();
    return Ok(context, {{"logs", GuildBoss::Logs(context.server, context.Player(), key)}});
}

// A raid repeats the member's last fight without playing it, once for every ticket left.
HttpResponse Raid(Context& context, int state) {
    Account& account = context.Player();
    if (GuildBoss::GuildOf(account).empty()) return RefuseNoGuild();
    // Only the team boss goes through CheckFight here; a solo raid depends on the ticket count and
    // the last damage alone.
    if (state == GuildBoss::TeamState) {
        const std::string why = GuildBoss::CheckFight(context.server, account, state);
        if (!why.empty()) return Refuse(400, GuildBossError::NoTicket, why);
    }
    json::object& guild = ObjectAt(account.save, "guild");
    const std::string ticket = GuildBoss::TicketMember(state);
    // The save counts tickets used, not tickets held. With an allowance of 3 and 1 used, the raid
    // runs 2 rounds; an allowance lower than the count gives a negative number, which is refused
    // like zero.
    const std::int64_t left =
        GuildBoss::Allowance(context.server, account, state) - IntOf(guild, ticket);
    if (left <= 0) return Refuse(400, GuildBossError::NoTicket, "STRING_NOT_ENOUGH_DUNGEON_TICKET");
    // The raid routes pass SoloState or TeamState and nothing else, so a choice between two
    // records is enough.
    const json::object& boss =
        ObjectAt(guild, state == GuildBoss::TeamState ? "teamBoss" : "soloBoss");
    const std::int64_t damage = IntOf(boss, "lastDamage");
    if (damage <= 0)
        return Refuse(400, GuildBossError::NoFightYet, "STRING_GUILD_BOSS_FIGHT_FIRST");
    // One ItemChange gathers the rewards of all rounds, so that a single WriteTo puts them in the
    // reply.
    ItemChange items(account);
    for (std::int64_t i = 0; i < left; ++i)
        items.Grant(GuildBoss::FightRewards(context.server, state, damage));
    // This uses up the whole allowance: 1 used plus 2 left gives 3, and a second raid stops at the
    // ticket check.
    guild[ticket] = IntOf(guild, ticket) + left;
    // The raid leaves one log entry with the damage of a single fight, not the sum of the rounds,
    // and with empty reports because nothing was played.
    GuildBoss::AddLog(context.server, account, GuildBoss::LogKey(state, ""), damage, json::object(),
                      json::object());
    json::object members;
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// The first entry with the player's id decides. A guild without a member list, or a player who is
// not in it, has no leader's rights.
bool IsLeader(const json::object& guild, const std::string& userId) {
    const auto* members = guild.if_contains("members");
    if (!members || !members->is_array()) return false;
    for (const json::value& member : members->as_array()) {
        if (member.is_object() && TextOf(member.as_object(), "userId") == userId)
            return TextOf(member.as_object(), "role") == "Leader";
    }
    return false;
}

// The price comes from the first row of the table; an empty table or a row that is no object falls
// back to the default.
double OpenPoints(const Server& server) {
    const json::array& rows = ConfigRows(server, "GuildConstant");
    return !rows.empty() && rows[0].is_object()
               ? NumberOf(rows[0].as_object(), "openGuildTeamBossPoint", kDefaultOpenPoints)
               : kDefaultOpenPoints;
}

}  // namespace

void RegisterGuildBossRoutes(Router& router) {
    // Rolling on at sign-in alone would leave a player who stays signed in on the old day, so the
    // new day calls the same function.
    router.OnSignIn(
        [](Server& server, Account& account) { GuildBoss::RollPeriods(server, account); });
    router.OnNewDay(
        [](Server& server, Account& account) { GuildBoss::RollPeriods(server, account); });
    router.Get(Guild + "/solo-boss/logs", Access::Session,
               [](Context& context) { return LogsOf(context, "solo"); });
    router.Get(Guild + "/team-boss/logs", Access::Session,
               [](Context& context) { return LogsOf(context, "team"); });
    router.Get(Guild + "/twisted-boss/boss/{bossId}/logs", Access::Session, [](Context& context) {
        // The path's boss id completes the log key: "B1" reads the log "twisted-B1".
        return LogsOf(context, "twisted-" + context.Param("bossId"));
    });
    router.Post(Guild + "/solo-boss/raid", Access::Session,
                [](Context& context) { return Raid(context, GuildBoss::SoloState); });
    router.Post(Guild + "/team-boss/raid", Access::Session,
                [](Context& context) { return Raid(context, GuildBoss::TeamState); });
    // Only the leader opens the team boss, for a day, with the guild's activity points; opening
    // it again meanwhile or without the points says why.
    router.Post(Guild + "/team-boss/open", Access::Session, [](Context& context) {
        Account& account = context.Player();
        json::object* guild = GuildBoss::GuildRecord(context.server, account);
        if (guild == nullptr) return RefuseNoGuild();
        if (!IsLeader(*guild, account.id))
            return Refuse(403, GuildBossError::NotLeader, "STRING_GUILD_ONLY_LEADER");
        // An end time in the future means the boss is open. Checking this before the points keeps
        // a second opening from charging the guild twice.
        if (IntOf(*guild, "endTeamBossTime") > context.Now()) {
            return Ok(context, {{"status", "STRING_TEAM_BOSS_ALREADY_OPEN"},
                                {"endTime", IntOf(*guild, "endTeamBossTime")}});
        }
        const double needed = OpenPoints(context.server);
        // Having exactly the points needed is enough. A guild with 18,400 points and a price of
        // 9,000 keeps 9,400; the shared record changes, so every member sees the boss open.
        if (NumberOf(*guild, "activityPoint") < needed)
            return Ok(context, {{"status", "STRING_NOT_ENOUGH_ACTIVITY_POINT"}, {"endTime", 0}});
        (*guild)["activityPoint"] = NumberOf(*guild, "activityPoint") - needed;
        (*guild)["endTeamBossTime"] = context.Now() + DayMs;
        return Ok(context, {{"status", "SUCCESS"}, {"endTime", (*guild)["endTeamBossTime"]}});
    });
    router.Post(Guild + "/twisted-boss/ticket/reset", Access::Session, [](Context& context) {
        Account& account = context.Player();
        if (GuildBoss::GuildOf(account).empty()) return RefuseNoGuild();
        const json::array& rows = ConfigRows(context.server, "GuildConstant");
        const std::string cost = !rows.empty() && rows[0].is_object()
                                     ? TextOf(rows[0].as_object(), "resetTwistedTicketCost")
                                     : std::string("CUR2-100");
        ItemChange items(account);
        // The payment comes before the reset, so a player who cannot pay keeps the ticket count as
        // it was.
        if (!items.Pay(ParseItems(cost))) return RefuseNotEnough();
        // The member counts used tickets, so zero gives the whole allowance back.
        ObjectAt(account.save, "guild")["twistedBossTicket"] = 0;
        json::object members{{"twistedBossTicket", 0}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    });
}

}  // namespace Velkar::Sandbox
