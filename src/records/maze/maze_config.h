// Configuration rows of the arcane maze: merchant goods, relics and relic rarities.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

struct MazeStoreConfig {
    int id = 0;
    std::string item;
    std::string price;
    VELKAR_RECORD(MazeStoreConfig, id, item, price)
};

// A relic of the maze and the grand adventure.
struct MazeRelicConfig {
    std::string id;
    std::string rarity;
    std::string icon;
    float cpIncrease = 0;
    std::string targetIcon;
    VELKAR_RECORD(MazeRelicConfig, id, rarity, icon, cpIncrease, targetIcon)
};

// The colour of relic names of one rarity.
struct RelicRarityConfig {
    std::string id;
    std::string nameColor;
    VELKAR_RECORD(RelicRarityConfig, id, nameColor)
};

}  // namespace Velkar
