// Configuration rows of the arena.
#pragma once

#include "records/core/items.h"

namespace Velkar {

struct ArenaStoreConfig {
    int id = 0;
    std::string item;
    std::string price;
    VELKAR_RECORD(ArenaStoreConfig, id, item, price)
};

struct PvpConstantConfig {
    int seasonDurationDays = 0;
    std::string arenaTicketPrice;
    VELKAR_RECORD(PvpConstantConfig, seasonDurationDays, arenaTicketPrice)
};

// Daily and season rewards of a rank band ending at `rankRange`.
struct PvpRewardConfig {
    int rankRange = 0;
    ListItemFromConfig dailyReward;
    ListItemFromConfig seasonReward;
    VELKAR_RECORD(PvpRewardConfig, rankRange, dailyReward, seasonReward)
};

struct PvpTicketPriceConfig {
    int time = 0;
    ListItemFromConfig price;
    VELKAR_RECORD(PvpTicketPriceConfig, time, price)
};

// Rating offsets of the opponents offered.
struct FindEloConfig {
    int downMin = 0;
    int downMax = 0;
    int upMin = 0;
    int upMax = 0;
    VELKAR_RECORD(FindEloConfig, downMin, downMax, upMin, upMax)
};

// The rating rule of a fight; no table delivers it.
struct EloConfig {
    int eloDif = 0;
    int eloWin = 0;
    int eloLose = 0;
    VELKAR_RECORD(EloConfig, eloDif, eloWin, eloLose)
};

// A declared matching rule that no table delivers and nothing reads.
struct FindOpponentConfig {
    std::string roomId;
    std::string percent;
    std::string minPercent;
    std::string maxPercent;
    VELKAR_RECORD(FindOpponentConfig, roomId, percent, minPercent, maxPercent)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<PvpConstantConfig>)

}  // namespace Velkar
