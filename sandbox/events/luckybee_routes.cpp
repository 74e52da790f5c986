// The lucky bee: the player's hive record, whose gacha points grow with the days the player has
// played in the event, and the event's configuration as the served tables hold it.

#include <string>

#include "sandbox/boot/player.h"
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

constexpr std::int64_t kPointsPerDay = 35;
constexpr std::int64_t kFirstPoints = 45;

json::object& Hive(Context& context) {
    json::object& hive = context.Player().Feature("luckyBee");
    if (!hive.contains("startDay")) {
        hive["startDay"] = ServerDayStart(context.Now());
        context.Changed();
    }
    return hive;
}

HttpResponse HiveData(Context& context) {
    json::object& hive = Hive(context);
    const std::int64_t days = (ServerDayStart(context.Now()) - IntOf(hive, "startDay")) / DayMs;
    return Ok(context, {{"userId", std::stoll(context.Player().id)},
                        {"eventSeasonId", 1},
                        {"exchangedItems", json::array{}},
                        {"bosses", json::array{}},
                        {"fightBossNumber", 0},
                        {"bossTicket", 3},
                        {"bossResetTime", ServerDayStart(context.Now()) + DayMs},
                        {"gachaPoint", kFirstPoints + days * kPointsPerDay},
                        {"currentBossId", ""},
                        {"claimedFightBossRewardTimes", 0}});
}

HttpResponse HiveConfig(Context& context) {
    json::object members;
    for (const char* table :
         {"LuckyBeeBossRankRewardConfig", "LuckyBeeConstantConfig", "LuckyBeeDailyQuestReward",
          "LuckyBeeExchangeItemConfig", "LuckyBeeGachaConfig"})
        members[table] = ConfigRows(context.server, table);
    return Ok(context, std::move(members));
}

}  // namespace

void RegisterLuckyBeeRoutes(Router& router) {
    router.Get("/api/marketplace/game/lucky-bee", Access::Session, HiveData);
    router.Get("/api/marketplace/game/event/LuckyBee/config", Access::Session, HiveConfig);
}

}  // namespace Velkar::Sandbox
