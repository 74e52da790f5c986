#include "shop/stores/store_rules.h"

#include <algorithm>

#include "records/core/config_all.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_config.h"

namespace Velkar::StoreRules {

const Engine::OrderedMap<int, Engine::Ref<StoreSetConfig>>* SlotTable(const ConfigAll& config,
                                                                      int store) {
    switch (static_cast<EStoreType>(store)) {
        case EStoreType::BLACK_MARKET:
            return &config.BlackMarketStoreSetRef;
        case EStoreType::HERO:
            return &config.HeroStoreSetRef;
        case EStoreType::ARENA:
            return &config.ArenaStoreSetRef;
        case EStoreType::GUILD:
            return &config.GuildStoreSetRef;
        case EStoreType::MAZE:
            return &config.MazeStoreSetRef;
        default:
            return nullptr;
    }
}

int OpeningTab(bool fromGuild, bool fromMaze, bool fromSpiritLodge) {
    if (fromGuild) return static_cast<int>(EStoreType::GUILD);
    if (fromMaze) return static_cast<int>(EStoreType::MAZE);
    if (fromSpiritLodge) return static_cast<int>(EStoreType::HERO);
    return static_cast<int>(EStoreType::BLACK_MARKET);
}

std::vector<Slot> Slots(const Shop& shop,
                        const Engine::OrderedMap<int, Engine::Ref<StoreSetConfig>>& table,
                        std::vector<int>* missing) {
    std::vector<Slot> slots;
    for (const auto* list : {&shop.specialItems, &shop.normalItems}) {
        int place = 0;
        for (const auto& item : *list) {
            if (!item) continue;
            const auto* row = table.Find(item->id);
            if (row == nullptr || !*row) {
                if (missing) missing->push_back(item->id);
                continue;
            }
            slots.push_back({*row, item, place++});
        }
    }
    return slots;
}

bool Available(const ShopItem& item, const StoreSetConfig& row) {
    return item.purchasedTimes < row.limitedBuy;
}

std::vector<Item> RefreshPrice(const StoreRefreshConfig& refresh, int resetIndex) {
    if (refresh.refreshPrice.empty()) return {};
    const std::size_t row =
        std::min<std::size_t>(std::max(resetIndex, 0), refresh.refreshPrice.size() - 1);
    const auto& items = refresh.refreshPrice[row];
    return std::vector<Item>(items.begin(), items.end());
}

std::optional<int> UnlockHintStage(
    const Engine::OrderedMap<int, Engine::Ref<StoreSetConfig>>& table, int currentAreaStage) {
    for (const auto& [id, row] : table) {
        if (row && row->stage > currentAreaStage) return row->stage;
    }
    return std::nullopt;
}

std::optional<float> CentreToggle(int count, int position) {
    const float half = static_cast<float>(count) * 0.5f;
    if (half > static_cast<float>(position)) return 0.f;
    if (half < static_cast<float>(position)) return 1.f;
    return std::nullopt;
}

}  // namespace Velkar::StoreRules
