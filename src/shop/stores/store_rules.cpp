/*
 * Answers the store screens' questions from the configuration, the save and the server's slot
 * lists, and keeps no state of its own. Slots joins the server's slots to their table rows by id,
 * and the other functions judge a single slot, a price or a toggle position. Most work only on
 * their arguments; SlotReddot and Owned read the current save through GameData and answer false or
 * 0 when there is none.
 */
#include "shop/stores/store_rules.h"

#include <algorithm>
#include <stdexcept>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_config.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/hero_gear.h"
#include "services/roster/owned_heroes.h"

namespace Velkar::StoreRules {

const Engine::OrderedMap<int, Engine::Ref<StoreSetConfig>>* SlotTable(const ConfigAll& config,
                                                                      int store) {
    // An index outside the enum lands in the default branch together with the dungeon store, so
    // callers have to expect null.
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
    // The order settles openings with several flags set: the guild wins over the maze, and the
    // maze over the spirit lodge.
    if (fromGuild) return static_cast<int>(EStoreType::GUILD);
    if (fromMaze) return static_cast<int>(EStoreType::MAZE);
    if (fromSpiritLodge) return static_cast<int>(EStoreType::HERO);
    return static_cast<int>(EStoreType::BLACK_MARKET);
}

std::vector<Slot> Slots(const Shop& shop,
                        const Engine::OrderedMap<int, Engine::Ref<StoreSetConfig>>& table,
                        std::vector<MissingSlot>* missing) {
    std::vector<Slot> slots;
    for (const auto* list : {&shop.specialItems, &shop.normalItems}) {
        // Counted per list, so the normal slots start again at 0. Special slots A and B with
        // normal slots C and D, where C has no row, come out as A 0, B 1, D 0.
        int place = 0;
        for (const auto& item : *list) {
            if (!item) continue;
            const auto* row = table.Find(item->id);
            if (row == nullptr || !*row) {
                if (missing) missing->push_back({item->id, list == &shop.specialItems});
                continue;
            }
            slots.push_back({*row, item, place++});
        }
    }
    return slots;
}

bool SlotReddot(const ShopItem& slot) {
    const User* save = GameData::TrySave();
    const ConfigAll* config = GameData::TryConfig();
    if (!save || !config || !save->formationHeroes) return false;
    std::vector<Engine::Ref<InventoryCharacterCard>> heroes;
    // Formation ids that match no owned hero are skipped, so the hero tests below need no null
    // check.
    for (const std::string& genId : save->formationHeroes->mainFormation)
        if (auto hero = OwnedHeroes::Find(genId)) heroes.push_back(hero);
    namespace Gear = InventoryCharacterCardUtilitites;
    for (std::size_t i = 0; i < slot.items.Size(); ++i) {
        const std::string& id = slot.items.KeyAt(i);
        if (config->EquipmentConfigP3Ref.Contains(id)) {
            Engine::Ref<EquipmentItem> parsed;
            if (EquipmentUtils::IsEquipment(id, parsed)) {
                // When the id parses into a record with a faction, one and the same hero has to
                // match both its race and its range. Without such a record, the range test further
                // down decides alone.
                return std::any_of(heroes.begin(), heroes.end(), [&](const auto& hero) {
                    const auto* row = config->FollowerCharacterRef.Find(hero->characterId);
                    return row && *row && (*row)->race == parsed->bonusFaction &&
                           Gear::CheckRange(parsed->itemId, hero->characterId);
                });
            }
            return std::any_of(heroes.begin(), heroes.end(), [&](const auto& hero) {
                return Gear::CheckRange(id, hero->characterId);
            });
        }
        RangeType range = RangeType::Close;
        RarityEquipmentV2 rarity = RarityEquipmentV2::Common;
        // Entries that are neither gear nor a tier stone are passed over, so a later entry of the
        // slot can still decide.
        if (!EquipmentUtils::IsEnhancementTierStone(id, range, rarity)) continue;
        if (!save->inventory) return false;
        for (const auto& hero : heroes) {
            for (const std::string& genId : hero->equipments) {
                const auto* piece = save->inventory->equipmentCards.Find(genId);
                if (!piece || !*piece) continue;
                const EquipmentConfigP3* definition =
                    EquipmentUtils::FindConfig((*piece)->equipmentId);
                if (!definition || definition->range != range || definition->rarity != rarity)
                    continue;
                // The first worn piece with the stone's range and rarity settles the answer, even
                // when it is false; later pieces and heroes are not asked.
                return EquipmentUtils::CheckCanStrengthenEquipment(**piece, *hero);
            }
        }
        return false;
    }
    return false;
}

bool Available(const ShopItem& item, const StoreSetConfig& row) {
    // With limitedBuy at 3, a slot bought twice is still on sale and one bought three times is
    // not.
    return item.purchasedTimes < row.limitedBuy;
}

std::vector<Item> RefreshPrice(const StoreRefreshConfig& refresh, int resetIndex) {
    // Has to come first: on an empty list, size() - 1 below would wrap round to a huge index.
    if (refresh.refreshPrice.empty()) return {};
    // With three price rows, refresh counts 0, 1 and 2 take their own row, 5 takes row 2, and a
    // negative count takes row 0.
    const std::size_t row =
        std::min<std::size_t>(std::max(resetIndex, 0), refresh.refreshPrice.size() - 1);
    const auto& items = refresh.refreshPrice[row];
    return std::vector<Item>(items.begin(), items.end());
}

std::optional<int> UnlockHintStage(
    const Engine::OrderedMap<int, Engine::Ref<StoreSetConfig>>& table, int currentAreaStage) {
    for (const auto& [id, row] : table) {
        // Table order decides, not the lowest stage: at stage 10, rows for 10, 30 and 20 give 30.
        // A row for the player's own stage counts as reached.
        if (row && row->stage > currentAreaStage) return row->stage;
    }
    return std::nullopt;
}

std::optional<float> CentreToggle(int count, int position) {
    // Five toggles give a half of 2.5, so positions 1 and 2 go to 0 and positions 3 to 5 go to 1.
    // Four give 2, where position 2 is neither above nor below and the strip stays put.
    const float half = static_cast<float>(count) * 0.5f;
    if (half > static_cast<float>(position)) return 0.f;
    if (half < static_cast<float>(position)) return 1.f;
    return std::nullopt;
}

float Owned(std::string_view itemId) {
    const User* save = GameData::TrySave();
    return save ? UserSaveUtilities::GetItemAmount(*save, itemId) : 0.f;
}

Item FirstEntry(const ShopItem& item) {
    if (item.items.Empty()) return Item();
    return Item(item.items.KeyAt(0), item.items.ValueAt(0));
}

Item OnePrice(std::string_view price) {
    try {
        return Utilities::ParseStringToItem(price);
    } catch (const std::invalid_argument&) {
        // Only this kind of parse failure becomes an empty item; other exceptions pass on to the
        // caller.
        return Item();
    }
}

}  // namespace Velkar::StoreRules
