// The guild's shared helpers: the skill rules (guild/skills/guild_skill_rules.cpp) and what every
// guild screen asks (guild/service/guild_utilitites.cpp): success statuses, the notice of a
// refusal, which screens belong to the guild, role and recruit texts, the guild-level and
// glorious-mission badges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/task.h"
#include "records/battle/stat_types.h"
#include "records/core/items.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

namespace Engine {
struct Sprite;
}

struct GuildMissionDataResponse;
struct GuildSkillConfig;

// Static helpers; none holds state but the two fixed lists below.
class GuildUtilitites {
public:
    // ---- Skills ------------------------------------------------------------------------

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

    // ---- Screens -----------------------------------------------------------------------

    // The screens that make up the guild, closed together when the player leaves it.
    static const std::vector<std::string>& GuildSceneList();
    static const std::vector<std::string>& ResponseStatusSuccessList();

    // "SUCCESS", "WAITING_APPROVAL" and "JOINED"; none and the empty text are no success.
    static bool IsSuccessStatus(std::string_view status);
    // Tells the player why the server refused and waits until the notice is closed; a status
    // without a notice shows nothing. "USER_NOT_IN_GUILD" then closes every guild screen.
    static Engine::Task<> HandleGuildResponseStatus(std::optional<std::string> status);
    // Whether the top full screen (or a member's profile) belongs to the guild.
    static bool InGuildScene();
    static void CloseAllGuildScene();
    // The translated role; the empty text for no role.
    static std::string GetRoleName(std::string_view roldId);
    static std::string GetVerificationRequired(bool required);
    // The guild has risen past the level the player last looked at.
    static bool ReddotLevel();
    static void SaveReddotLevel();
    // A glorious mission is done and waits to be claimed on a day page that is already open;
    // the first form reads the guild service's cache and never loads it.
    static bool ReddotMission();
    static bool ReddotMission(const GuildMissionDataResponse& missions, std::int64_t now);
};

}  // namespace Velkar
