/*
 * Answers questions about artifacts by joining the configuration tables with the player's save.
 * Artifact rows give maximum levels, stats per level and skill unlock levels, while the separate
 * level-up table gives slots and costs by level. Nothing here changes the save or the
 * configuration; the one state kept between calls is the stats cache. Lookups treat a missing row
 * in two ways: some functions return an empty or zero result, others throw through Artifact.
 */
#include "services/gear/artifact_utils.h"

#include <algorithm>
#include <unordered_map>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/log/log.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/signature_artifact_config.h"
#include "screens/common/screen_texts.h"
#include "services/gear/equipment_utils.h"

namespace Velkar::ArtifactEquipmentUtils {

namespace {

// Computed once per artifact and level for the whole run, also across configuration reloads.
std::unordered_map<std::string, std::vector<BonusStat>>& StatsCache() {
    static std::unordered_map<std::string, std::vector<BonusStat>> cache;
    return cache;
}

// Null covers both an id without an entry and an entry whose reference is empty, so callers need
// one test.
const ArtifactConfig* FindArtifact(std::string_view artifactId) {
    const auto* row = GameData::Config().ArtifactConfigRef.Find(std::string(artifactId));
    return row && *row ? row->Get() : nullptr;
}

// For callers that need a definition to go on: an unknown id throws std::out_of_range instead of
// giving a default.
const ArtifactConfig& Artifact(std::string_view artifactId) {
    const ArtifactConfig* row = FindArtifact(artifactId);
    if (!row) throw std::out_of_range("no artifact definition " + std::string(artifactId));
    return *row;
}

const ArtifactLevelUpConfig* LevelRow(int level) {
    const auto* row = GameData::Config().ArtifactLevelUpConfigRef.Find(level);
    return row && *row ? row->Get() : nullptr;
}

}  // namespace

bool IsArtifactMaxLevel(std::string_view artifactId, int currentLevel) {
    return currentLevel == Artifact(artifactId).maxLevel;
}

std::vector<BonusStat> GetArtifactStatsAtLevel(std::string_view artifactId, int level) {
    const ArtifactConfig* row = FindArtifact(artifactId);
    if (!row) {
        LogError(Engine::LogChannel::General, "Can't get artifact stats: {}", artifactId);
        return {};
    }
    auto& cache = StatsCache();
    // Id "A1" at level 3 gives the key "A1-3". An unknown id has already returned above, so
    // failures are not cached.
    const std::string key = BuildKey(artifactId, level);
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    std::vector<BonusStat> stats;
    // Levels count from 0, so level 0 already grants one step: a per-level value of 2.5 gives 2.5
    // at level 0 and 10 at level 3.
    const float steps = static_cast<float>(level + 1);
    for (const BonusStat& stat : row->statPerLevel)
        stats.push_back({stat.Type, stat.Value * steps});
    cache.emplace(key, stats);
    return stats;
}

std::string BuildKey(std::string_view artifactId, int currentLevel) {
    return std::string(artifactId) + "-" + std::to_string(currentLevel);
}

int GetArtifactSlotsAtLevel(int level) {
    const ArtifactLevelUpConfig* row = LevelRow(level);
    return row ? row->slot : 0;
}

// Returns the first match in table order, so the rows must run from low to high level. With slots
// 0, 1, 1, 2 at levels 0 to 3, position 1 gives level 1 and position 2 gives level 3.
int GetLevelUnlockSlot(int position) {
    for (const auto& row : GameData::Config().ArtifactLevelUpConfig)
        if (row && row->slot >= position) return row->level;
    return 0;
}

std::vector<Engine::Ref<ArtifactModel>> SortArtifactList(
    const std::vector<Engine::Ref<ArtifactModel>>& artifactList) {
    // Sorts a copy, so the caller's order stays as it was. The comparison dereferences its
    // entries, so the list must hold no null.
    auto sorted = artifactList;
    Utilities::StableSort(sorted, [](const auto& a, const auto& b) {
        if (a->level != b->level) return a->level > b->level;
        return a->artifactId < b->artifactId;
    });
    return sorted;
}

bool IsArtifactMaxLevelByFragment(std::string_view fragmentId) {
    const ConfigAll& config = GameData::Config();
    const auto row =
        std::find_if(config.ArtifactConfig.begin(), config.ArtifactConfig.end(),
                     [fragmentId](const auto& r) { return r && r->fragmentId == fragmentId; });
    if (row == config.ArtifactConfig.end()) return false;
    // The save is searched by artifact id, and the first owned match decides. An artifact the
    // player does not own gives false.
    for (const auto& entry : GameData::Save().artifacts) {
        const auto& owned = entry.second;
        if (owned && owned->artifactId == (*row)->artifactId)
            return owned->level == (*row)->maxLevel;
    }
    return false;
}

int GetArtifactNextLevelUnlockSkill(std::string_view artifactId, int currentLevel) {
    for (int level : Artifact(artifactId).levelUnlockSkill)
        if (level > currentLevel) return level;
    return 0;
}

int GetIndexArtifactPassiveSkill(std::string_view artifactId, int currentLevel) {
    const auto& levels = Artifact(artifactId).levelUnlockSkill;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] >= currentLevel) return static_cast<int>(i);
    return 0;
}

bool IsPassiveSkillActive(std::string_view artifactId, int index, int level) {
    const auto& levels = Artifact(artifactId).levelUnlockSkill;
    // The sign test must come first, because a negative index cast to size_t would become a huge
    // number.
    return index >= 0 && static_cast<std::size_t>(index) < levels.size() &&
           level >= levels[static_cast<std::size_t>(index)];
}

std::string GetArtifactAcquireLocation(std::string_view artifactId) {
    return ScreenTexts::Tr("ARTIFACT_ACQUIRED_" + std::string(artifactId));
}

std::string GetArtifactPassiveSkill(std::string_view artifactId, int index) {
    return ScreenTexts::Tr("ARTIFACT_SKILL_PASSIVE_" + std::string(artifactId) + "_P" +
                           std::to_string(index));
}

std::vector<Item> GetLevelUpCost(std::string_view artifactId, int level) {
    const ArtifactConfig& artifact = Artifact(artifactId);
    // Going from level 3 to 4 is priced by row 4, the target level, so there is nothing to look up
    // at the maximum.
    if (level >= artifact.maxLevel) return {};
    const ArtifactLevelUpConfig* row = LevelRow(level + 1);
    if (!row) return {};
    std::vector<Item> cost(row->resource.begin(), row->resource.end());
    for (Item& item : cost)
        if (item.itemId == kFragment) item.itemId = artifact.fragmentId;
    return cost;
}

bool CanPayLevelUp(std::string_view artifactId, int level) {
    const std::vector<Item> cost = GetLevelUpCost(artifactId, level);
    // An empty cost means no level-up is possible. Without this test all_of would return true for
    // the empty list and report it as payable.
    if (cost.empty()) return false;
    const User& save = GameData::Save();
    return std::all_of(cost.begin(), cost.end(), [&save](const Item& item) {
        return UserSaveUtilities::GetItemAmount(save, item.itemId) >= item.number;
    });
}

bool IsFeatureOpen(int nextAreaStage) {
    return nextAreaStage >= RequiredAreaStage();
}

int RequiredAreaStage() {
    const auto& constants = GameData::Config().ArtifactConstantConfig;
    // Without the constants the requirement is 0, so IsFeatureOpen holds for stage 0 and above.
    return constants ? constants->requireArea : 0;
}

}  // namespace Velkar::ArtifactEquipmentUtils
