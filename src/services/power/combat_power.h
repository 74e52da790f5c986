// The one calculator that turns a hero into its final stats and its combat power: base stats by
// level and star, gear, the account-wide bonus sources and, for whole teams, the race-mix buffs.
// Arithmetic is in 32-bit floats in a fixed order so that every screen shows the same numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/battle/stat_types.h"
#include "records/heroes/hero_enums.h"
#include "services/power/bonus_adder.h"

namespace Velkar {

struct CharacterInfo;
struct InventoryCharacterCard;
struct TeamDataResponse;

using BonusStatList = std::vector<BonusStat>;

class CalculatorCombatPower {
public:
    // ---- Stat formula --------------------------------------------------------------------
    // A base stat (attack, hit points, defence) at a level and star.
    static float CalculateStatFormal(int baseStat, int level, int star, float growth);
    // The level loop: `growthValue` is added per level from 2 on, and levels listed in
    // `dictMultipleByLevel` multiply the running value by 1 + factor.
    static float CalculateStatByFormal(int level, float baseValue, float growthValue,
                                       float multipleByStar,
                                       const std::unordered_map<int, float>& dictMultipleByLevel);
    static float CalculatorAttackByLevel(int baseAtk, int level, int star, float atkGrowth);
    static float CalculatorHpByLevel(int baseHp, int level, int star, float hpGrowth);
    static float CalculatorDefByLevel(int baseDef, int level, int star, float defGrowth);
    // Bosses grow without star multipliers: base + level x growth, truncated.
    static int CalculatorAttackBossByLevel(int baseAtk, int level, int star, float atkGrowth);
    static int CalculatorDefBossByLevel(int baseDef, int level, int star, float defGrowth);

    // ---- Base stats and gear ---------------------------------------------------------------
    // The memoised base stats of a hero kind; empty for a kind without a configuration row.
    static const BonusStatList& GetCharacterBaseStats(const std::string& characterId, int star,
                                                      int level);
    static const BonusStatList& GetCharacterBaseStats(const InventoryCharacterCard& card);
    // Adds one piece's bonuses at a level; the second form includes its matched hero or faction
    // bonus.
    static void GetBonusStatByEquipment(const std::string& equipmentId, int level,
                                        BonusStatList& plusBonus, BonusStatList& percentBonus);
    static void GetBonusStatByEquipmentCorrectTypeBonus(const std::string& equipmentId, int level,
                                                        BonusStatList& plusBonus,
                                                        BonusStatList& percentBonus);
    // Adds listStats + listStats x statPerLevel x level into `plusBonusTemp` for every stat.
    static void CalculatorBonusEquipmentByLevel(int level, BonusStatList& plusBonusTemp,
                                                const BonusStatList& listStats,
                                                const BonusStatList& statPerLevel);
    // Adds every stat of `addBonus` into `totalBonus`; both end up with an entry per stat.
    static void AddBonusToTotalBonus(BonusStatList* totalBonus, BonusStatList* addBonus);

    // ---- Final stats and power -------------------------------------------------------------
    // Final stats from given totals, which the gear of the hero is added into.
    static BonusStatList GetAllStats(const CharacterInfo& hero, BonusStatList& totalPlusBonus,
                                     BonusStatList& totalPercentBonus);
    // Final stats with bonus sources; null means the player's own sources for an owned hero and
    // none for any other.
    static BonusStatList GetAllStats(const CharacterInfo& hero,
                                     const BonusAdderList* bonusAdders = nullptr);
    static std::int64_t FormalCombatPower(float finalAtk, float finalHp, float finalDef,
                                          float finalDeltaCrit, float finalDeltaCritDmg,
                                          float finalDeltaAttackRate);
    static std::int64_t FormalCombatPower(const BonusStatList& allStats);
    static std::int64_t CalculatorCombatPowerFollower(const BonusStatList& stats);
    static std::int64_t CalculatorCombatPowerFollower(const CharacterInfo* hero,
                                                      BonusStatList& totalPlusBonus,
                                                      BonusStatList& totalPercentBonus);
    static std::int64_t CalculatorCombatPowerFollower(const CharacterInfo& hero,
                                                      const BonusAdderList* bonusAdders = nullptr);
    static std::int64_t FormalCombatPowerEquipment(float finalBonusAtk, float finalBonusHp,
                                                   float finalBonusDef, float finalBonusCrit,
                                                   float finalBonusCritDmg,
                                                   float finalBonusAttackRate);
    static std::int64_t FormalSimpleCombatPower(float finalAtk, float finalHp, float finalDef);
    // Level-1 power of a hero kind without gear or bonuses; 0 without a row.
    static std::int64_t CalculatorSimpleCombatPowerFollower(const std::string& characterId);

    // ---- Owned heroes ----------------------------------------------------------------------
    static bool CancalcualtorCombatPowerFollowerInventory(const std::string& genId);
    // The memoised power of an owned hero; throws when the player does not own `genId`.
    static std::int64_t CalculatorCombatPowerFollowerInventory(const std::string& genId);
    static std::int64_t CalculatorCombatPowerAllTeamInventory();
    // Whoever changes what one hero's power depends on (level, star, gear) calls this.
    static void HaveHeroChangePower(const std::string& genId);
    // Whoever changes an account-wide bonus calls this.
    static void ResetAllCombatPowerTeam();
    // Drops everything derived from the configuration; done by itself when the configuration
    // or the save in use is replaced.
    static void ResetConfigMemos();
    static BonusAdderList GetAllBonusAdder();

    // ---- Teams -----------------------------------------------------------------------------
    static std::vector<std::string> GetListIdTeamBuff(
        const std::vector<const CharacterInfo*>& heroes);
    static std::vector<std::string> GetListIdTeamBuff(const std::vector<RaceCharacterType>& races);
    static void GetBonusStatByTeamBuff(const std::vector<std::string>& buffIds,
                                       BonusStatList& percentBonus);
    // An empty place is a null entry. A null `bonusAdders` applies no account-wide source.
    static std::int64_t CalculatorCombatPowerTeam(const std::vector<const CharacterInfo*>& heroes,
                                                  const BonusAdderList* bonusAdders);
    static std::int64_t CalculatorCombatPowerTeam(const TeamDataResponse* teamData);

    // ---- Texts -----------------------------------------------------------------------------
    static std::string BuildKeyCharacter(std::string_view characterId, int star, int level);
    static std::string BuildKeyEquipment(std::string_view equipmentId, int level);
    static std::string BuildKeyEquipmentWithCorrectTypeBonus(std::string_view equipmentId,
                                                             int level);
    static std::string ToStringFormat(StatType type, float value);
    static std::string ToStringFormat(const BonusStat& stat);
    static std::string ToStringPercent(const BonusStat& bonus);
    static std::string ToStringOffset(const BonusStat& oldStat, const BonusStat& newStat);
    static std::string ToStringDebug(const BonusStatList& stats);
};

// The value of the first entry of a stat, 0 when there is none; unlike Utilities::Get it leaves
// the list as it is.
float StatValue(const BonusStatList& stats, StatType type);

// Far or close, the power's reading of a hero's configured reach, which the hero screens and the
// gear share (the battle reads reach on its own: `ReachFromConfig`).
RangeType RangeOfDistance(float distanceAttack);

}  // namespace Velkar
