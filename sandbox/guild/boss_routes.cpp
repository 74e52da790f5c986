// The guild bosses: the fight logs of the solo boss, the team boss and each twisted-realm boss,
// raids that repeat the member's best fight for a ticket, the team boss that the guild opens
// for a day, and the reset of the twisted-realm tickets.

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
#include "sandbox/register.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace GuildBossError {
inline constexpr int NoGuild = 4600;
inline constexpr int NoTicket = 4601;
}  // namespace GuildBossError

const std::string Guild = GameRoute("/guild");
constexpr std::int64_t kTicketsPerDay = 1;
constexpr double kTicketResetGems = 100;
constexpr std::int64_t kRaidDamage = 250'000;
constexpr std::size_t kLogsKept = 30;

std::string GuildOf(const Account& account) {
    const auto* guild = account.save.if_contains("guild");
    return guild && guild->is_object() ? TextOf(guild->as_object(), "guildId") : std::string();
}

HttpResponse RefuseNoGuild() {
    return Refuse(400, GuildBossError::NoGuild, "STRING_JOIN_A_GUILD_FIRST");
}

// The guild's fights against one boss, newest first, kept for every member to read.
json::array& Logs(Context& context, std::string_view boss) {
    return ArrayAt(
        ObjectAt(context.server.GetState().Global("guildBoss"), GuildOf(context.Player())), boss);
}

HttpResponse LogsOf(Context& context, std::string_view boss) {
    if (GuildOf(context.Player()).empty()) return RefuseNoGuild();
    return Ok(context, {{"logs", Logs(context, boss)}});
}

// A raid repeats the member's fight without playing it: the guild coin it earns grows with the
// damage, and it takes one of the day's tickets.
HttpResponse Raid(Context& context, std::string_view boss) {
    Account& account = context.Player();
    if (GuildOf(account).empty()) return RefuseNoGuild();
    // The same tickets as the fights, kept in the guild section as the tickets left.
    json::object& guild = ObjectAt(account.save, "guild");
    const std::string ticket = boss == "solo" ? "soloBossTicket" : "teamBossTicket";
    if (IntOf(guild, ticket, 1) <= 0)
        return Refuse(400, GuildBossError::NoTicket, "STRING_NOT_ENOUGH_TICKET");
    guild[ticket] = IntOf(guild, ticket, 1) - 1;
    json::object& raids = ObjectAt(account.Feature("guildBoss"), boss);
    const std::int64_t damage = std::max<std::int64_t>(IntOf(raids, "best"), kRaidDamage);
    raids["best"] = damage;
    ItemChange items(account);
    items.Grant({{"CUR9", static_cast<double>(damage / 10'000)}});
    json::array& logs = Logs(context, boss);
    const auto* progress = account.save.if_contains("progress");
    const json::object none;
    const json::object& p = progress && progress->is_object() ? progress->as_object() : none;
    std::int64_t userId = 0;
    for (const char c : account.id)
        userId = c >= '0' && c <= '9' ? userId * 10 + (c - '0') : userId;
    logs.insert(logs.begin(), json::object{{"userId", userId},
                                           {"avatarId", TextOf(p, "avatarId")},
                                           {"frameId", TextOf(p, "avatarFrameId")},
                                           {"name", TextOf(account.save, "name")},
                                           {"playedAt", context.Now()},
                                           {"playerReports", json::object()},
                                           {"enemyReports", json::object()},
                                           {"playerEquipments", json::object()},
                                           {"enemyEquipments", json::object()},
                                           {"damage", damage}});
    if (logs.size() > kLogsKept) logs.resize(kLogsKept);
    json::object members;
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

void RegisterGuildBossRoutes(Router& router) {
    router.Get(Guild + "/solo-boss/logs", Access::Session,
               [](Context& context) { return LogsOf(context, "solo"); });
    router.Get(Guild + "/team-boss/logs", Access::Session,
               [](Context& context) { return LogsOf(context, "team"); });
    router.Get(Guild + "/twisted-boss/boss/{bossId}/logs", Access::Session, [](Context& context) {
        return LogsOf(context, "twisted-" + context.Param("bossId"));
    });
    router.Post(Guild + "/solo-boss/raid", Access::Session,
                [](Context& context) { return Raid(context, "solo"); });
    router.Post(Guild + "/team-boss/raid", Access::Session,
                [](Context& context) { return Raid(context, "team"); });
    // The team boss stays open for a day; opening it again meanwhile says so.
    router.Post(Guild + "/team-boss/open", Access::Session, [](Context& context) {
        const std::string guild = GuildOf(context.Player());
        if (guild.empty()) return RefuseNoGuild();
        json::object& team = ObjectAt(context.server.GetState().Global("guildTeamBoss"), guild);
        if (IntOf(team, "endTime") > context.Now()) {
            return Ok(context, {{"status", "STRING_TEAM_BOSS_ALREADY_OPEN"},
                                {"endTime", IntOf(team, "endTime")}});
        }
        team["endTime"] = context.Now() + DayMs;
        return Ok(context, {{"status", "SUCCESS"}, {"endTime", team["endTime"]}});
    });
    router.Post(Guild + "/twisted-boss/ticket/reset", Access::Session, [](Context& context) {
        Account& account = context.Player();
        if (GuildOf(account).empty()) return RefuseNoGuild();
        ItemChange items(account);
        if (!items.Pay({{"CUR2", kTicketResetGems}})) return RefuseNotEnough();
        ObjectAt(account.save, "guild")["twistedBossTicket"] = kTicketsPerDay;
        json::object members{{"twistedBossTicket", 0}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    });
}

}  // namespace Velkar::Sandbox
