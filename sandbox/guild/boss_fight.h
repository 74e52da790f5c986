#pragma once

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Velkar::Sandbox {

struct Account;
class Server;

/// The guild bosses as the server keeps them: the tickets a member has used of the allowance of
/// the VIP level, the chest milestones a fight's damage reaches, the twisted realm's mastery
/// ladder, the shared fight logs of a guild, and the periods (a day for the solo boss, a week
/// per twisted boss) that roll on at sign-in.
namespace GuildBoss {

inline constexpr int SoloState = 10;
inline constexpr int TeamState = 11;
inline constexpr int TwistedState = 14;
/// The twisted bosses come in this order, one a week.
inline constexpr std::string_view TwistedOrder[] = {"B1", "B2", "B4"};

bool IsGuildBoss(int state);
/// "soloBossTicket", "teamBossTicket" or "twistedBossTicket": the tickets used.
std::string TicketMember(int state);
/// The logs' key of a boss kind: "solo", "team" or "twisted-<boss>".
std::string LogKey(int state, std::string_view bossId);
std::string GuildOf(const Account& account);
/// The player's guild as every member sees it; null without one.
boost::json::object* GuildRecord(Server& server, const Account& account);
/// The tickets a fight of the kind may use a day at the player's VIP level.
std::int64_t Allowance(const Server& server, const Account& account, int state);
std::int64_t UsedTickets(Account& account, int state);
/// Why the fight cannot start ("" when it can).
std::string CheckFight(Server& server, Account& account, int state);
/// The damage thresholds of the chest milestones of the kind, in milestone order.
std::vector<std::int64_t> ChestThresholds(const Server& server, int state);
/// How many chest milestones `damage` reaches.
int ChestsReached(const Server& server, int state, std::int64_t damage);
/// The gems and ore a fight has dropped after `chests` chests, as a drop action carries them.
boost::json::object DropTotals(int chests);
/// What a fight of `damage` earns: the chests it reached and the drops.
std::vector<std::pair<std::string, double>> FightRewards(const Server& server, int state,
                                                         std::int64_t damage);
/// The fight's end record ("damageRecords", tickets, rewards), with its effects on the save and
/// the guild's log.
boost::json::object EndRecord(Server& server, Account& account, int state,
                              const std::string& bossId, std::int64_t damage,
                              const boost::json::array& formation,
                              const boost::json::object& playerReports,
                              const boost::json::object& enemyReports);
/// The guild's fights against one boss, newest first; sample guilds start with their bots'.
boost::json::array& Logs(Server& server, const Account& account, std::string_view key);
void AddLog(Server& server, Account& account, std::string_view key, std::int64_t damage,
            const boost::json::object& playerReports, const boost::json::object& enemyReports);
/// The solo boss's day and the twisted boss's week, rolled on when they have ended.
void RollPeriods(Server& server, Account& account);

}  // namespace GuildBoss
}  // namespace Velkar::Sandbox
