// Configuration rows of the towers and the bounty board.
#pragma once

#include "records/core/items.h"

namespace Velkar {

// One tower floor; `id` is the lower-case tower name and the floor joined by "-".
struct TowerConfig {
    std::string id;
    std::string enemy;
    std::string reward;
    VELKAR_RECORD(TowerConfig, id, enemy, reward)
};

// The weekdays a tower opens (Sunday 0 .. Saturday 6, joined by ";").
struct OpenTowerConfig {
    std::string type;
    std::string dayOpen;
    VELKAR_RECORD(OpenTowerConfig, type, dayOpen)
};

// Tower constants: battles allowed in a faction tower.
struct TowerConstant {
    ListItemFromConfig priceReset;
    int limit = 0;
    VELKAR_RECORD(TowerConstant, priceReset, limit)
};

// One bounty quest.
struct BountyConfig {
    int id = 0;
    int level = 0;
    int requireNumberOfHero = 0;
    ItemFromConfig reward;
    std::string bonusRaceRequire;
    std::string bonusStarsRequire;
    int durationMinutes = 0;
    VELKAR_RECORD(BountyConfig, id, level, requireNumberOfHero, reward, bonusRaceRequire,
                  bonusStarsRequire, durationMinutes)
};

// One level of the bounty board and the chances of each quest grade at it.
struct BountyBoardLevel {
    int boardLevel = 0;
    int requireNumberOfDailyQuest = 0;
    int requireLevelDailyQuest = 0;
    float rateQuestLv1 = 0;
    float rateQuestLv2 = 0;
    float rateQuestLv3 = 0;
    float rateQuestLv4 = 0;
    float rateQuestLv5 = 0;
    VELKAR_RECORD(BountyBoardLevel, boardLevel, requireNumberOfDailyQuest, requireLevelDailyQuest,
                  rateQuestLv1, rateQuestLv2, rateQuestLv3, rateQuestLv4, rateQuestLv5)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<TowerConstant>)

}  // namespace Velkar
