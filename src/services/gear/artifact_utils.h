// The rules of artifacts: their stats at a level, blessing slots, passive skills, level-up
// costs, the fragment sale and the feature's unlock.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "records/battle/stat_types.h"

namespace Velkar {

struct ArtifactModel;
struct Item;

namespace ArtifactEquipmentUtils {

// Stands for the upgraded artifact's own fragment in the level-up cost rows.
inline constexpr std::string_view kFragment = "FRAGMENT";

// The level equals the configured maximum (not "at least").
bool IsArtifactMaxLevel(std::string_view artifactId, int currentLevel);
// Per-level stats times (level + 1), cached per artifact and level for the whole run. An id
// without a row logs an error and gives an empty list.
std::vector<BonusStat> GetArtifactStatsAtLevel(std::string_view artifactId, int level);
std::string BuildKey(std::string_view artifactId, int currentLevel);
// Blessing slots of a level row; 0 without a row.
int GetArtifactSlotsAtLevel(int level);
// The level that opens slot position `position` (1-based); 0 when no row reaches it.
int GetLevelUnlockSlot(int position);
// By level (highest first), then configuration id.
std::vector<Engine::Ref<ArtifactModel>> SortArtifactList(
    const std::vector<Engine::Ref<ArtifactModel>>& artifactList);
// The player owns the fragment's artifact and it is at its maximum level: its fragments sell.
bool IsArtifactMaxLevelByFragment(std::string_view fragmentId);
// The first skill unlock level above `currentLevel`, 0 when none.
int GetArtifactNextLevelUnlockSkill(std::string_view artifactId, int currentLevel);
// The index of the first skill unlock level at or above `currentLevel`, 0 when none.
int GetIndexArtifactPassiveSkill(std::string_view artifactId, int currentLevel);
// Skill `index` is active at `level`.
bool IsPassiveSkillActive(std::string_view artifactId, int index, int level);
std::string GetArtifactAcquireLocation(std::string_view artifactId);
std::string GetArtifactPassiveSkill(std::string_view artifactId, int index);

// What going from `level` to `level` + 1 costs, with the placeholder turned into the artifact's
// fragment; the table keeps its placeholder. Empty at the maximum level or without a row.
std::vector<Item> GetLevelUpCost(std::string_view artifactId, int level);
// Every entry of the cost (the fragment and the second resource) is held.
bool CanPayLevelUp(std::string_view artifactId, int level);

// The campaign has reached the stage that opens artifacts.
bool IsFeatureOpen(int nextAreaStage);
int RequiredAreaStage();

}  // namespace ArtifactEquipmentUtils

}  // namespace Velkar
