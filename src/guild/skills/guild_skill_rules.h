// The rules of guild skills: prices, unlocks, level caps, reset refunds and their stat bonuses.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "records/battle/stat_types.h"
#include "records/core/items.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

namespace Engine {
struct Sprite;
}

struct GuildSkillConfig;
struct GuildSkillResponse;

// Plain functions over the configuration and the saved skill levels; none changes anything
// but the lists it is handed.
class GuildUtilitites {
public:
    // The price of rising from `currentLevel`: that entry of the cost (the last beyond the
    // list), plus the surcharge when the level bought is a tenth one.
    static std::vector<Item> GetSkillCostResearch(std::string_view skillId, int currentLevel);
    static bool IsSkillMaxLevel(std::string_view skillId, int currentLevel);
    // The last row of its range in configuration order.
    static bool IsFinalSkill(std::string_view skillId);
    static bool SkillUnlocked(std::string_view skillId, int currentLevel);
    // Both outputs are -1 unless the answer is false for that reason: the guild level to reach,
    // or the level a required skill must reach.
    static bool IsCanLevelUp(std::string_view skillId, int currentLevel, int& previousLevelNeed,
                             int& guildLevelNeed);
    static int GetWisdomLevel();
    static int GetWisdomLevel(RangeType rangeType);
    // The prices of every level bought in the range, summed by item.
    static std::vector<Item> GetItemReceiveReset(RangeType type);
    // The description's text key: its own, or one made of the skill id.
    static std::string GetSkillDescriptionKey(const GuildSkillConfig& skillConfig);
    // The localized description: by the key of the skill's configuration, or by the skill id
    // when the skill has none or its key is empty.
    static std::string GetSkillDescription(const GuildSkillConfig& skillConfig);
    // The skill's built-in picture, named by its icon or else its id; none for a skill without
    // a configuration.
    static const Engine::Sprite* GetSkillItem(const GuildSkillConfig& skillConfig);
    static std::string_view GetBackgroundRangeSkill(int key);
    // Adds `level` levels of the skill's per-level bonus into the percent list.
    static void AddBonus(std::vector<BonusStat>& percentBonus, std::string_view skillId, int level);

    // The saved level of a skill; 0 when the save has no record of it.
    static int SavedLevel(std::string_view skillId);
    // The player is in a guild.
    static bool InGuild();
};

// Guild skills as a bonus source of the combat-power calculator: each skill adds its percent
// stats to the heroes of its range while the player is in a guild.
class GuildBonusAdder {
public:
    explicit GuildBonusAdder(std::vector<Engine::Ref<GuildSkillResponse>> data);
    // Over the save's own list.
    static std::shared_ptr<GuildBonusAdder> BuildFromSave();

    void AddToTotal(std::vector<BonusStat>& totalPlus,
                    std::vector<BonusStat>& totalPercentBonus) const;
    void AddToTotalWithRange(RangeType rangeType, std::vector<BonusStat>& totalPlus,
                             std::vector<BonusStat>& totalPercentBonus) const;
    void AddToTotalWithRace(RaceCharacterType raceType, std::vector<BonusStat>& totalPlus,
                            std::vector<BonusStat>& totalPercent) const;

private:
    std::vector<Engine::Ref<GuildSkillResponse>> data;
};

}  // namespace Velkar
