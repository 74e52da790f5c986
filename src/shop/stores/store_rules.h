// The rules of the currency stores that need no screen: each store's currency and title, the
// tab an opening asks for, the slots drawn in order, the refresh price and the unlock hint.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "records/core/items.h"

namespace Velkar {

struct ConfigAll;
struct Shop;
struct ShopItem;
struct StoreRefreshConfig;
struct StoreSetConfig;

namespace StoreRules {

// The stores, by their index everywhere: in the save's list, the requests and the tabs.
enum class EStoreType { BLACK_MARKET = 0, DUNGEON = 1, HERO = 2, ARENA = 3, GUILD = 4, MAZE = 5 };
inline constexpr int ShopAmount = 6;
inline constexpr std::array<std::string_view, ShopAmount> CurrencyIds{
    "CUR2", "CUR9", "CUR8", "CUR15", "CUR10", "CUR_MAZE_COIN"};
inline constexpr std::array<std::string_view, ShopAmount> TitleKeys{
    "STRING_BTN_SHOP",    "STRING_DUNGEON_STORE", "STRING_HERO_STORE",
    "STRING_ARENA_STORE", "STRING_GUILD_STORE",   "STRING_MAZE_STORE"};

// The slot rows of a store's table; none for the dungeon store, which has no table.
const Engine::OrderedMap<int, Engine::Ref<StoreSetConfig>>* SlotTable(const ConfigAll& config,
                                                                      int store);

// The tab an opening shows: the guild's, the maze's, the spirit lodge's hero store, else the
// black market.
int OpeningTab(bool fromGuild, bool fromMaze, bool fromSpiritLodge);

// One slot as the screen draws it, with its place among the slots of its kind.
struct Slot {
    Engine::Ref<StoreSetConfig> row;
    Engine::Ref<ShopItem> item;
    int viewIndex = 0;
};
// A slot of the server's whose row the table lacks.
struct MissingSlot {
    int id = 0;
    bool special = false;
    bool operator==(const MissingSlot&) const = default;
};
// The special slots, then the normal ones, in server order; a slot without a row is left out
// and takes no place (`missing` receives it).
std::vector<Slot> Slots(const Shop& shop,
                        const Engine::OrderedMap<int, Engine::Ref<StoreSetConfig>>& table,
                        std::vector<MissingSlot>* missing = nullptr);
// The slot can still be bought.
bool Available(const ShopItem& item, const StoreSetConfig& row);

// Whether a slot points itself out: its first entry that is a piece of gear some hero of the
// main formation can wear, or a tier stone for the first fitting piece they wear, decides.
bool SlotReddot(const ShopItem& item);

// The price of the next paid refresh: the row of the refresh count, the last one beyond.
std::vector<Item> RefreshPrice(const StoreRefreshConfig& refresh, int resetIndex);

// The first row of the table, in table order, above the player's stage; none when none is.
std::optional<int> UnlockHintStage(
    const Engine::OrderedMap<int, Engine::Ref<StoreSetConfig>>& table, int currentAreaStage);

// Where the toggle strip moves for the active toggle at 1-based `position` of `count`: 0, 1, or
// none.
std::optional<float> CentreToggle(int count, int position);

// How much of an item the player holds; nothing without a save.
float Owned(std::string_view itemId);

// The first thing a slot sells, or an empty item.
Item FirstEntry(const ShopItem& item);

// A slot's price read from its text, or an empty item where the text does not read.
Item OnePrice(std::string_view price);

}  // namespace StoreRules
}  // namespace Velkar
