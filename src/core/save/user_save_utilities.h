// Queries and edits over the player save and over item lists.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/task.h"
#include "engine/values/ordered_map.h"
#include "records/core/items.h"

namespace Velkar {

struct InventoryCharacterCard;
struct TotemSlot;
struct User;

// Plain functions over the save and item lists; they keep no state, talk to no server and raise
// no event. Where they read the configuration it is the one GameData holds.
namespace UserSaveUtilities {

// Item amounts held in the inventory; an id that is not there holds 0.
float GetItemAmount(const User& data, std::string_view itemId);
Engine::OrderedMap<std::string, float> GetItemAmount(const User& data,
                                                     const std::vector<std::string>& itemIds);
// `value` is at most the held amount (so 0 or less always passes).
bool EnoughItem(const User& data, std::string_view itemId, float value);
bool EnoughItems(const User& data, const std::vector<Item>& items);
// As EnoughItems; `resultNotEnough` gets the first item that is short, alone.
bool EnoughItems(const User& data, const std::vector<Item>& items,
                 std::vector<Item>& resultNotEnough);

bool HaveEnoughTicketPvp(const User& data);
bool IsFullPiggyBank(const User& data);
bool EnoughTimeToRevive(const User& data, int& remain);
// "all" is never limited; a tower without an entry is not limited.
bool IsLimitChallengeTower(const User& data, std::string_view towerName);
bool IsSeventDayEventAvailable(const User& data);
// The account has a server event with that id.
bool EventAvailble(const User& data, int eventId);
bool AccountLinked(const User& data);

// The first hero card wearing the piece; none for an empty id.
Engine::Ref<InventoryCharacterCard> GetOwner(const User& data, std::string_view equipmentGenId);
Engine::Ref<TotemSlot> GetTotemSlotByGenId(const User& data, std::string_view genId);
// Distinct hero ids of the owned cards, in card order.
std::vector<std::string> AllFollowerIds(const User& data);
// Owned cards whose configured hero has that rarity.
int CountHero(const User& data, int rarity);
// Configured heroes the player owns at least one card of, and those they own none of.
int CountHeroIdentify(const User& data);
int RemainHeroIdentify(const User& data);

// Every saved formation: main, arena attack, arena defence, profile, then the towers "all",
// "human", "beast" and "machine".
std::vector<std::vector<std::string>> GetAllListFormation(const User& data);
// Every non-empty hero of every formation, once per use.
std::vector<std::string> AllCharacterInFormations(const User& data);
bool IsEmptyFormation(const std::vector<std::string>& formation);

// Adds `itemJoin` into `items`: equal ids add up, new ids are appended as copies, and entries
// that end at exactly 0 are dropped.
void Join(std::vector<Item>& items, const std::vector<Item>& itemJoin);
void Join(DicItem& items, const DicItem& itemJoin);
std::vector<Item>& MultiSelf(std::vector<Item>& items, int multi);
std::vector<Item> MultiClone(const std::vector<Item>& items, int multi);
std::vector<Item> ConvertToList(const Engine::OrderedMap<std::string, float>& items);

// Replaces a section with the one an answer carries; an empty one keeps the old.
template <class T>
void UpdateData(const Engine::Ref<T>& data, Engine::Ref<T>& from) {
    if (data) from = data;
}

// Thrown when a random pool holds fewer entries than a draw needs.
class PoolExhausted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The next `amount` instance ids of the save's id pool, taken out of it.
std::vector<std::string> IdRandom(User& data, int amount);
// The percentage at the front of `percentPool`, taken out of it.
float TakePercent(std::vector<float>& percentPool);
// A key drawn by the next percentage of the pool: the first entry whose running share of the
// weights reaches it, else the last entry; none with no entries (the percentage is used anyway).
template <class K>
std::optional<K> Random(const Engine::OrderedMap<K, float>& weights,
                        std::vector<float>& percentPool) {
    float sum = 0;
    for (const auto& entry : weights) sum += entry.second;
    const float percent = TakePercent(percentPool);
    std::optional<K> last;
    float total = 0;
    for (const auto& entry : weights) {
        total += entry.second / sum * 100.0F;
        last = entry.first;
        if (percent <= total) return last;
    }
    return last;
}

enum class RandomKind { Gacha, Equipment, Hero, TableHero, UniqueHero };

// The heroes a summon of `amount` gives, drawn from the save's pools as the server draws them:
// the first summon ever takes the first-time table first. Each hero takes an id and two
// percentages; throws PoolExhausted when the pools hold too few.
std::vector<Engine::Ref<InventoryCharacterCard>> GachaRandom(User& data, int amount);
// The pools hold enough for `amount` results of that kind (an id and two percentages each).
bool EnoughIdRandomFor(const User& data, RandomKind kind, int amount);
// Waits on the loop, checking once a frame, until the pools can serve `amount` results of that
// kind (ids first, then one percentage per result for the consumable kinds). It has no time
// limit of its own: the caller's cancellation ends it.
Engine::Task<> WaitForEnoughIdRandomFor(Engine::Ref<User> data, RandomKind kind, int amount);

}  // namespace UserSaveUtilities

}  // namespace Velkar
