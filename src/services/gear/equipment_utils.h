// The rules of equipment pieces that every gear, artifact, shop and chest screen calls: texts
// and colours, tier tests and the tier-up line, tier-up materials and readiness, orders,
// equipment item ids, the in-place update from an answer and the battle-side text form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "records/battle/battle_equipment.h"
#include "records/battle/stat_types.h"
#include "records/equipment/equipment_enums.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct EquipmentConfigP3;
struct EquipmentItem;
struct InventoryCharacterCard;
struct InventoryEquipmentCard;
struct InventoryEquipmentCardResponseDto;
struct TierUpConfig;
struct Item;

using EquipmentCardList = std::vector<Engine::Ref<InventoryEquipmentCard>>;

namespace EquipmentUtils {

// The definition of an equipment id; throws when the configuration has none.
const EquipmentConfigP3& Config(std::string_view equipmentId);
// As Config, null when there is no row.
const EquipmentConfigP3* FindConfig(std::string_view equipmentId);

// ---- Texts and colours ----
std::string GetEquipmentName(std::string_view itemIcon);
std::string GetEquipmentRarity(RarityEquipmentV2 rarity);
std::string GetEquipmentFaction(RaceCharacterType race);
std::string GetEquipmentType(EquipType equipType);
// None for stat types that the equipment screens do not name.
std::optional<std::string> GetLocalizeStatType(StatType type);
// Empty for Unknown and any value that is no faction.
std::string GetFactionText(RaceCharacterType race);
std::string GetEquipmentTextColor(RarityEquipmentV2 rarity);
// "T1".."T4"; none below the tiers.
std::optional<std::string> GetEquipmentTierText(RarityEquipmentV2 rarity);

// ---- Tier tests, on the definition's rarity ----
bool IsTierRelicAndUp(std::string_view equipmentId);
bool IsTier3AndTier4(std::string_view equipmentId);
bool IsTier1AndTier2(std::string_view equipmentId);
bool IsTier1AndTier2WithRace(std::string_view equipmentId, RaceCharacterType race);
bool IsRelicWithRace(std::string_view equipmentId, RaceCharacterType race);
bool IsArtifact(std::string_view equipmentId);

// ---- Tier-up ----
// The definition a tier-up turns the piece into: the first row of the same line (first two
// characters of the id) at the next tier; a Tier4 piece searches Tier4 rows. Null when none.
const EquipmentConfigP3* GetNextTierEquipmentConfig(std::string_view equipmentId);
// Position of the tier-up row that serves a rarity: Tier1 1, Tier2 2, Tier3 and Tier4 3, else 0.
int GetIndexRelicCost(RarityEquipmentV2 rarity);
// The tier-up row of a piece's definition; throws when the table is short.
const TierUpConfig& TierUpRow(std::string_view equipmentId);
// The one material a tier-up of the piece needs: the first item of its range's list.
Item GetTierUpMaterial(std::string_view equipmentId);
// Whether an item is a tier stone, and for which range and rarity of piece.
bool IsEnhancementTierStone(std::string_view itemId, RangeType& rangeType,
                            RarityEquipmentV2& useForRarityEquipment);
// The worn piece can be tiered up now (the material is held and the tier's condition is met).
bool CheckReddotStrengthenEquipment(const InventoryEquipmentCard& inventoryEquipmentCard,
                                    const InventoryCharacterCard& inventoryCharacterCard);
// The worn piece meets its tier's condition, material aside (Tier2 and Tier3 only).
bool CheckCanStrengthenEquipment(const InventoryEquipmentCard& inventoryEquipmentCard,
                                 const InventoryCharacterCard& inventoryCharacterCard);

// ---- Orders and groups ----
// By rarity (highest first when descending), then id, then faction; stable.
EquipmentCardList SortEquipmentCardsByRarityThenId(EquipmentCardList equipmentCards,
                                                   bool isDescending);
// First piece of each (id, level, bound hero, faction) group, in first-appearance order.
EquipmentCardList RemoveDuplicateEquipment(const EquipmentCardList& equipmentCards);
// Every unworn owned piece equal to the given one on id, level, bound hero and faction.
EquipmentCardList SearchEquipmentsInInventory(const InventoryEquipmentCard& equipmentCard);
bool InventoryEquipmentCardComparer(const InventoryEquipmentCard& card1,
                                    const InventoryEquipmentCard& card2);

// ---- Equipment item ids: definition id, "_" and a faction letter ----
std::string GetEquipmentIdCombinedWithFaction(std::string_view equipmentId,
                                              RaceCharacterType characterType);
RaceCharacterType GetFactionFromKey(std::string_view key);
// Reads an equipment item id into a fresh piece of amount 1; false for anything else, a bare
// definition id included.
bool IsEquipment(std::string_view itemId, Engine::Ref<EquipmentItem>& equipmentItem);

// ---- Answers and stats ----
// Overwrites the owned record in place, so every holder sees the change.
void SetEquipmentCardData(InventoryEquipmentCard& card,
                          const InventoryEquipmentCardResponseDto& cardResponseDto);
// The flat stats of a definition at a level: base + base x per-level rate x level for each stat
// of its base list, zero values left out.
std::vector<BonusStat> StatsAtLevel(const EquipmentConfigP3& config, int level);
// Two stat lists side by side, paired by stat type in the order of `before` then of the types
// only `after` has; a type one list lacks counts 0 there.
struct StatPair {
    StatType type = StatType::Attack;
    float before = 0;
    float after = 0;
};
std::vector<StatPair> PairStatsByType(const std::vector<BonusStat>& before,
                                      const std::vector<BonusStat>& after);
// Appends to `oldStats` a zero of every stat type of `newStats` that it lacks.
void AddMissingStats(const std::vector<BonusStat>& newStats, std::vector<BonusStat>& oldStats);

// ---- Battle-side text form: "id-level-faction-hero", pieces joined by ";" ----
std::vector<EquipmentInfo> ParseStringToListEquipmentInfo(std::string_view data);
std::optional<EquipmentInfo> ParseStringToEquipmentInfo(std::string_view equipment);
EquipmentInfo ToEquipmentInfo(const InventoryEquipmentCard& card);

// Plays the pop of the piece's rarity; artifacts are silent.
void PlayEquipmentSound(std::string_view equipmentId, const void* player);

}  // namespace EquipmentUtils

// Who wears which piece, from the heroes' worn lists.
namespace DicEquipmentExtend {

using Wearers = std::vector<
    std::pair<Engine::Ref<InventoryEquipmentCard>, Engine::Ref<InventoryCharacterCard>>>;

// Each worn piece of the listed heroes, in hero order, with its wearer.
Wearers GetAllEquiping(const std::vector<Engine::Ref<InventoryCharacterCard>>& allCheckCharacters);
// Piece gen id to wearer, and piece gen id to the wearer's gen id.
Engine::OrderedMap<std::string, Engine::Ref<InventoryCharacterCard>> GetAllEquiping2(
    const std::vector<Engine::Ref<InventoryCharacterCard>>& allCharacters);
Engine::OrderedMap<std::string, std::string> GetAllEquiping3(
    const std::vector<Engine::Ref<InventoryCharacterCard>>& allCharacters);
// The same over all owned heroes.
Wearers GetAllEquipingFromAllCharacterInInventory();
Engine::OrderedMap<std::string, Engine::Ref<InventoryCharacterCard>>
GetAllEquipingFromAllCharacterInInventory2();
Engine::OrderedMap<std::string, std::string> GetAllEquipingFromAllCharacterInInventory3();

}  // namespace DicEquipmentExtend

}  // namespace Velkar
