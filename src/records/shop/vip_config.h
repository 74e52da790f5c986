// Configuration rows of VIP levels, VIP quests, login points and monthly VIP cards.
#pragma once

#include "records/core/items.h"

namespace Velkar {

// One VIP level; row n of the list is level n.
struct VipConfig {
    int vip = 0;
    int point = 0;
    float idleMetalShard = 0;
    float idleShinyOre = 0;
    float idleExp = 0;
    float idlePowerEssence = 0;
    int godSpeed = 0;
    int arenaTicket = 0;
    int bonusHeroInventory = 0;
    int maxIdleTime = 0;
    int totalBountyDaily = 0;
    int dungeonTicket = 0;
    std::string reward;
    int guildSoloBossTicket = 0;
    int guildTeamBossTicket = 0;
    int guildTwistedBossTicket = 0;
    VELKAR_RECORD(VipConfig, vip, point, idleMetalShard, idleShinyOre, idleExp, idlePowerEssence,
                  godSpeed, arenaTicket, bonusHeroInventory, maxIdleTime, totalBountyDaily,
                  dungeonTicket, reward, guildSoloBossTicket, guildTeamBossTicket,
                  guildTwistedBossTicket)
};

// A VIP quest; `requireNumber` is the VIP level it belongs to.
struct VipQuestConfig {
    int id = 0;
    std::string type;
    int requireNumber = 0;
    ListItemFromConfig rewards;
    VELKAR_RECORD(VipQuestConfig, id, type, requireNumber, rewards)
};

// One milestone of the VIP login points.
struct VipPointRewardConfig {
    int id = 0;
    int requirePoint = 0;
    ListItemFromConfig reward;
    VELKAR_RECORD(VipPointRewardConfig, id, requirePoint, reward)
};

// The daily reward of the normal monthly VIP card at one VIP level.
struct MonthlyVipNormalRewardConfig {
    int level = 0;
    ListItemFromConfig rewards;
    VELKAR_RECORD(MonthlyVipNormalRewardConfig, level, rewards)
};

// The daily reward of the premium monthly VIP card at one VIP level.
struct MonthlyVipPremiumRewardConfig {
    int level = 0;
    ListItemFromConfig rewards;
    VELKAR_RECORD(MonthlyVipPremiumRewardConfig, level, rewards)
};

}  // namespace Velkar
