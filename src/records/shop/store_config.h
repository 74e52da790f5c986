// Configuration rows of the currency stores and their refreshes.
#pragma once

#include "records/core/items.h"

namespace Velkar {

// A goods row of a store; kept, read by nothing but its index.
struct BlackMarketConfig {
    int id = 0;
    std::string item;
    std::string price;
    VELKAR_RECORD(BlackMarketConfig, id, item, price)
};

struct DungeonStoreConfig {
    int id = 0;
    std::string item;
    std::string price;
    VELKAR_RECORD(DungeonStoreConfig, id, item, price)
};

struct HeroStoreConfig {
    int id = 0;
    std::string item;
    std::string price;
    VELKAR_RECORD(HeroStoreConfig, id, item, price)
};

// One slot row of a store's shelf; `type` is "Normal" or "Special".
struct StoreSetConfig {
    static constexpr const char* NORMAL_TYPE = "Normal";
    static constexpr const char* SPECIAL_TYPE = "Special";

    int id = 0;
    int stage = 0;
    int limitedBuy = 0;
    int slot = 0;
    std::string item;
    std::string price;
    std::string type;
    int sale = 0;
    VELKAR_RECORD(StoreSetConfig, id, stage, limitedBuy, slot, item, price, type, sale)
};

// The refresh of one store; `refreshPrice` holds one price row per refresh.
struct StoreRefreshConfig {
    std::string store;
    std::string refreshTime;
    ListItem2 refreshPrice;
    VELKAR_RECORD(StoreRefreshConfig, store, refreshTime, refreshPrice)
};

}  // namespace Velkar
