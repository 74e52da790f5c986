// Readers of the compact texts that tables and some save fields carry ("id-amount;id-amount",
// "key-value", id lists), and sums over item and stat lists. Unlike the configuration reader
// they are strict: a malformed text throws std::invalid_argument.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text/number_format.h"
#include "engine/values/ordered_map.h"
#include "records/battle/stat_types.h"
#include "records/boot/account_save.h"
#include "records/core/items.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct PassiveSkillModel;
struct SkillManager;

namespace Utilities {

// Entries at ";", each "id-amount" or "id amount" with a whole amount (as the configuration
// reader takes them); equal ids stay separate entries.
std::vector<Item> ParseStringToListItem(std::string_view data);
// The same summed by id; an entry with an empty id is skipped.
Engine::OrderedMap<std::string, int> ParseStringToDictReward(std::string_view data);
// "key-value" entries; short entries and empty keys are skipped, a later key wins.
Engine::OrderedMap<std::string, std::string> ParseStringToDictionary(std::string_view data);
// One "id-amount" with a decimal amount (invariant form); empty text gives an empty item.
Item ParseStringToItem(std::string_view data);
std::vector<std::string> ParseStringToListString(std::string_view data, char split);
std::vector<std::string> ParseStringToListStringIncludeEmpty(std::string_view data, char split);
std::vector<std::string> ParseStringToListIds(std::string_view data);
std::string ParseListItemToString(const std::vector<Item>& items);
// One item's text, "id-amount" with the amount in its shortest form.
std::string ItemToString(const Item& item);

// Two or three decimals at ";" or " " ("." as the decimal mark); z is 0 when left out.
Vector3 ParseStringToVector3(std::string_view data);
// Peoples at ";": a value name (exact letter case) or a number; other pieces are skipped.
std::vector<RaceCharacterType> ParseStringToListRaceCharacterType(std::string_view data);
// HTML colours ("#RRGGBB" or "#RRGGBBAA") at ";"; a piece that is no colour gives white.
std::vector<TextColour> ParseStringToListColor(std::string_view data);
// The passive skills of the ids at ";" or " ", in text order; ids the tables lack are skipped.
std::vector<Engine::Ref<PassiveSkillModel>> ParseStringToListPassiveSkill(
    std::string_view rawData, const SkillManager& skills);
// Stat bonuses "name-value" at ";" or " ": any letter case, "." as the decimal mark.
std::vector<BonusStat> ParseStringToListBonusStat(std::string_view rawData);
// "equipmentId-level" entries at ";".
std::vector<Engine::Ref<InventoryEquipmentCard>> ParseStringToListEquipment(
    std::string_view rawData);
// Face, hair, eye colour, hair colour, skin colour, tattoo and tattoo colour ids, the sex index
// and the head-gear switch (1 shows it), at ";".
MainCharacterData ParseStringToMainCharacterData(std::string_view rawData);

// A chosen people and its count in a request to open a choose-people chest.
struct ConsumableItemRaceRequest {
    std::string race;
    float quantity = 0;
    VELKAR_RECORD(ConsumableItemRaceRequest, race, quantity)
};
std::vector<ConsumableItemRaceRequest> ParseListItemToListRaceItem(const std::vector<Item>& items);
std::vector<Item> ParseListRaceItemToListItem(
    const std::vector<ConsumableItemRaceRequest>& listRaceItem);

// Item id to summed amount in first-seen order; empty ids are skipped.
Engine::OrderedMap<std::string, float> ToDictionary(const std::vector<Item>& items);
Engine::OrderedMap<std::string, int>& AddDictReward(
    Engine::OrderedMap<std::string, int>& originReward,
    const Engine::OrderedMap<std::string, int>& bonusReward);
// Adds into the first item of the same id, or appends a copy; nothing is dropped.
void AddItemsToTotalItem(std::vector<Item>& items, const std::vector<Item>& itemJoin);

// The first entry of that stat; one of `defaultInitValue` is appended when there is none.
BonusStat& Get(std::vector<BonusStat>& items, StatType statType, int defaultInitValue);
// Every stat type in ascending unsigned order: Attack first, Unknown last.
const std::vector<StatType>& AllStatType();
std::vector<BonusStat> InitAllBonusStat();
std::vector<BonusStat> RemoveZeroValues(const std::vector<BonusStat>& bonusStats);

}  // namespace Utilities

// Arithmetic over stat bonus lists.
namespace ListBonusUtil {

// Adds each entry of `addBonus` once to the entry of its stat in `totalBonus` (appended at 0
// when missing).
void AddBonusToTotalBonus(std::vector<BonusStat>& totalBonus,
                          const std::vector<BonusStat>& addBonus);
// Multiplies every entry once.
void Multiple(std::vector<BonusStat>& totalBonus, int multiValue);

}  // namespace ListBonusUtil

// Item id to whole amount, equal ids summed (MapItem's operations).
namespace MapItemUtil {

// None for an empty text: `parsed` false. Pieces at ";" (empty ones skipped), "id-amount" at
// "-" only; zero amounts and empty ids are not entered.
bool Parse(std::string_view items, MapItem& map);
void Add(MapItem& map, const std::string& key, int value);
// Every id of `other`, also one whose sum is 0.
void Add(MapItem& map, const MapItem& other);
// The map of an item-map text added in; nothing for an empty text, a malformed one throws.
void Add(MapItem& map, std::string_view itemStr);

}  // namespace MapItemUtil

// Two texts joined by "-".
namespace StringWithStringUtil {

std::string ToString(const StringWithString& pair);
// Whether `text` is the pair's text.
bool Equals(const StringWithString& pair, std::string_view text);
// Whether the two pairs have the same text.
bool Equals(const StringWithString& pair, const StringWithString& other);

}  // namespace StringWithStringUtil

}  // namespace Velkar
