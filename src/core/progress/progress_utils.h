// Campaign stage arithmetic, feature unlocks, hero star and level caps, inventory room and
// idle-loot arithmetic, all answered from the held configuration and save.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/ordered_map.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct InventoryCharacterCard;
struct VipConfig;

namespace Utilities {

// A stage id is area x 1000 + stage: 1001 is area 1 stage 1.
constexpr int stagesPerAreaId = 1000;

void SplitAreaStage(int idMapConfig, int& area, int& stage);
// "1-1" for 1001, "12-40" for 12040.
std::string AreaStageToString(int areaStage);
// The stage after `areaStage` in the campaign; the last stage answers itself, a stage whose
// area has no next stage and no next area answers -1, below 0 the first stage.
int GetNextAreaStage(int areaStage);
// The stage before `areaStage` in table order; below 1 (or the first stage) the first stage.
int GetPreviousStage(int areaStage);
bool IsLastAreaStage(int areaStage);
// Place of the stage in the table; -1 when absent.
int GetIndexMap(int areaStage);
int GetTotalStageInArea(int area);
bool CheckInListLevelWorld(int level);
bool CheckInListLevelStateTracking(int level);

// A requirement of stage X is met once X is the stage to play next.
bool CheckUnlockStage(int areaStage);
// A feature without an unlock row is locked (and logged).
bool CheckUnlockFeature(std::string_view feature);

// 1, 2 or 3 by the first letter of a hero id ("C", "E", "L"); any other gives 1 and a log line.
int GetRarityLevelByCharacterId(std::string_view characterId);
int GetMaxStarByRarity(int rarityLevel);
int GetMinStarByRarity(int rarityLevel);
int GetMaxCharacterStar(std::string_view characterId);
int GetMinCharacterStar(std::string_view characterId);
// Common, Elite and Legendary only; throws std::out_of_range naming "rarity" for others.
int GetMaxCharacterStar(RarityCharacter rarity);
int GetMinCharacterStar(RarityCharacter rarity);
int GetLevelLimitByStar(int star);
int GetMaxStar();
int GetMaxLevelByCharacterId(std::string_view characterId);
// Extra star marks above star 10, from 0 to 5.
int FixNumberStarView(int star);

int CurrentMaxSlotChar();
bool CanAddMoreCharacter(int addValue);
bool CanAddMoreEquipment(int addValue);
std::int64_t GetTotalExpReceived(int level, std::int64_t currentExp);
std::string GetHeroTrialId();
// One card per slot of the prize-hunt attack formation; an empty slot stays an empty entry.
std::vector<Engine::Ref<InventoryCharacterCard>> GetListCardPrizeHuntFormation();

using Amounts = Engine::OrderedMap<std::string, float>;

// The idle loot of a stage over a duration at the player's VIP level: whole idle periods of the
// stage rewards, then the chests that give fixed currencies.
Amounts CalculatorFastReward(int areaStage, int totalSeconds);
// The stage part with whole periods; every reward id is in the answer.
Amounts CalculatorRewardByTime(int areaStage, double totalSeconds);
// The stage part with fractional periods.
Amounts CalculatorRewardByTimeSecond(int areaStage, double totalSeconds);
// What the server holds already plus the stage loot of `totalSeconds`.
Amounts GetIdleItemReward(int areaStage, double totalSeconds, const VipConfig& vipConfig);
// The equipment a first idle claim gives.
Amounts GetIdleChestEquipmentRewardFirstTime();
// What the stage's chests hold now, each chest timed from its own last claim (server clock): a
// fixed chest gives its currencies pro rata, a random one draws `count` picks of its reward list
// from the percentages the save holds for it.
Amounts GetIdleChestEquipmentReward(int areaStage);
// The pending idle loot shown before a claim: the stage loot plus the chests, or the first-claim
// equipment while the player never claimed.
Amounts GetIdleChestReward(int areaStage, double totalSeconds);

}  // namespace Utilities

}  // namespace Velkar
