/*
 * Answers the rules of the elder tree from the config tables and the saved levels: costs, bonuses,
 * level caps, unlocks, skill steps and reset refunds. PrepareConfig indexes the pool row and the
 * branch rows, and has to run before the queries that take a race or read the pool level;
 * PrepareData adds missing saved entries at level 0. Sums over the level table are memoized per
 * level, so OnRefreshConfigData must drop them when the tables change. GetLevelUpError combines
 * cost, pool cap and distance between branches, and CanLevelUpBranch adds the unlock checks. The
 * last functions cover the screen's scenes and sprites.
 */
#include "heroes/eldertree/elder_tree_util.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/json/record.h"
#include "engine/task/task.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "heroes/detail/level_up_scene.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/elder_tree_config.h"
#include "records/heroes/hero_save.h"
#include "screens/assets/resource_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

namespace {

const ConfigAll* Config() {
    return GameData::TryConfig();
}

// Points into the live save, so PrepareData can append through it. It is fetched again on each
// call rather than kept, and is null while there is no save or no progress.
std::vector<Engine::Ref<ElderTreeResponse>>* SavedLevels() {
    User* save = GameData::TrySave();
    if (!save || !save->progress) return nullptr;
    return &save->progress->elderTrees;
}

const ElderTreeLevelConfig* LevelRow(int level) {
    const ConfigAll* config = Config();
    if (!config) return nullptr;
    const auto* row = config->ElderTreeLevelConfigRef.Find(level);
    return row ? row->TryGet() : nullptr;
}

// Takes the table's final row as the highest level, so the table has to be ordered by level:
// callers compare this row's level with the requested one to decide whether to extrapolate.
const ElderTreeLevelConfig* LastLevelRow() {
    const ConfigAll* config = Config();
    if (!config || config->ElderTreeLevelConfig.empty()) return nullptr;
    return config->ElderTreeLevelConfig.back().TryGet();
}

// The row of `level`, or the last row when the table has none for it.
const ElderTreeLevelConfig* RowOrLast(int level) {
    if (const auto* row = LevelRow(level)) return row;
    return LastLevelRow();
}

const Engine::Sprite* Sprite(std::string_view name) {
    ResourceManager* resources = ResourceManager::TryInstance();
    return resources ? resources->LoadSprite(name) : nullptr;
}

const ElderTreeSkill* SkillRow(const std::string& skillId) {
    const ConfigAll* config = Config();
    if (!config) return nullptr;
    const auto* row = config->ElderTreeSkillRef.Find(skillId);
    return row ? row->TryGet() : nullptr;
}

}  // namespace

void ElderTreeUtil::OnRefreshConfigData() {
    // The memos and row pointers describe the old tables.
    dictBonusOfPool.clear();
    dictMaxLevelOfFation.clear();
    dictItemReicevedForReset.clear();
    PrepareConfig();
}

// Clears both indexes before looking at the config, so a missing config leaves no pointer to old
// rows. The stored pointers are not owned and last as long as the tables do. If two rows share a
// race, the later one wins.
void ElderTreeUtil::PrepareConfig() {
    dictBranchConfig.clear();
    specialConfig = nullptr;
    const ConfigAll* config = Config();
    if (!config) return;
    for (const auto& row : config->ElderTreeConfig) {
        if (!row) continue;
        if (row->type == kPoolType) {
            specialConfig = row.TryGet();
        } else {
            dictBranchConfig[row->race] = row.TryGet();
        }
    }
}

// Can be called repeatedly: entries are matched by id, existing ones keep their level, and the
// pool row is included along with the branches. It changes the save in memory.
void ElderTreeUtil::PrepareData() {
    const ConfigAll* config = Config();
    auto* saved = SavedLevels();
    if (!config || !saved) return;
    for (const auto& row : config->ElderTreeConfig) {
        if (!row) continue;
        const bool present = std::any_of(saved->begin(), saved->end(), [&](const auto& entry) {
            return entry && entry->id == row->id;
        });
        if (present) continue;
        auto entry = Engine::MakeRef<ElderTreeResponse>();
        entry->id = row->id;
        entry->level = 0;
        saved->push_back(entry);
    }
}

// Returns 0 both for a saved level of 0 and for a missing entry. Callers that must tell these
// apart look for the entry themselves, as GetMaxFactionLevelAtCurrentPoolLevel and
// GetAmountSkillUnlocked do.
int ElderTreeUtil::LevelOf(const std::string& id) const {
    const auto* saved = SavedLevels();
    if (!saved) return 0;
    for (const auto& entry : *saved) {
        if (entry && entry->id == id) return entry->level;
    }
    return 0;
}

int ElderTreeUtil::GetPoolLevel() const {
    return specialConfig ? LevelOf(specialConfig->id) : 0;
}

int ElderTreeUtil::GetBranchLevel(RaceCharacterType race) const {
    const ElderTreeConfig* row = GetBranchConfig(race);
    return row ? LevelOf(row->id) : 0;
}

const ElderTreeConfig* ElderTreeUtil::GetBranchConfig(RaceCharacterType race) const {
    const auto found = dictBranchConfig.find(race);
    return found == dictBranchConfig.end() ? nullptr : found->second;
}

std::vector<Item> ElderTreeUtil::GetCostLevelUpPoolAtLevel(int level) const {
    const auto* row = RowOrLast(level);
    if (!row) return {};
    return {row->poolCost.begin(), row->poolCost.end()};
}

// `level` is the level being bought, not the current one: GetLevelUpError passes the current level
// plus one. Level 0 is where a branch starts, so it costs nothing.
std::vector<Item> ElderTreeUtil::GetCostLevelUpBranchAtLevel(int level) const {
    if (level <= 0) return {};
    const auto* row = RowOrLast(level);
    if (!row) return {};
    return {row->branchCost.begin(), row->branchCost.end()};
}

// Up to the last row the total is a plain sum. Beyond it the last row's bonus is repeated for each
// extra level: with a last row of 10, level 13 is the total at 10 plus three times row 10's bonus.
std::vector<BonusStat> ElderTreeUtil::GetTotalBonusPoolAtLevel(int level) {
    const ElderTreeLevelConfig* last = LastLevelRow();
    if (level <= 0 || !last) return {};
    if (const auto found = dictBonusOfPool.find(level); found != dictBonusOfPool.end())
        return found->second;
    std::map<int, std::vector<BonusStat>> rows;
    // Config() needs no test here, because `last` was found in it.
    for (const auto& row : Config()->ElderTreeLevelConfig) {
        if (row) rows[row->level] = {row->bonusStat.begin(), row->bonusStat.end()};
    }
    if (last->level >= level) return CalculateBonusPoolAtLevel(level, rows);
    std::vector<BonusStat> total = CalculateBonusPoolAtLevel(last->level, rows);
    std::vector<BonusStat> extra(last->bonusStat.begin(), last->bonusStat.end());
    for (BonusStat& stat : extra) stat.Value *= static_cast<float>(level - last->level);
    ListBonusUtil::AddBonusToTotalBonus(total, extra);
    dictBonusOfPool[level] = total;
    return total;
}

// The pool's bonus is the sum of every row from level 0 up; computed bottom-up so that a deep
// tree does not recurse once per level.
std::vector<BonusStat> ElderTreeUtil::CalculateBonusPoolAtLevel(
    int level, const std::map<int, std::vector<BonusStat>>& rows) {
    std::vector<BonusStat> total;
    int start = 0;
    // Looks downward for the nearest finished total and continues from there. With totals stored
    // for 0 to 4, a request for 7 starts from the total at 4 and adds rows 5, 6 and 7.
    for (int below = level - 1; below >= 0; --below) {
        if (const auto found = dictBonusOfPool.find(below); found != dictBonusOfPool.end()) {
            total = found->second;
            start = below + 1;
            break;
        }
    }
    for (int at = start; at <= level; ++at) {
        // A level without a row carries the total of the level below, and is still stored so that
        // later searches can start from it.
        if (const auto row = rows.find(at); row != rows.end())
            ListBonusUtil::AddBonusToTotalBonus(total, row->second);
        dictBonusOfPool[at] = total;
    }
    return total;
}

// Unlike the pool's bonus this is not summed: the row already holds the whole value for its level.
// Past the last row the value stays at that row's instead of growing.
std::vector<BonusStat> ElderTreeUtil::GetTotalPlusBonusBranchAtLevel(int level) const {
    const ElderTreeLevelConfig* last = LastLevelRow();
    if (level <= 0 || !last) return {};
    const ElderTreeLevelConfig* row = last->level < level ? last : LevelRow(level);
    if (!row) return {};
    return {row->bonusStatOfBranch.begin(), row->bonusStatOfBranch.end()};
}

std::vector<BonusStat> ElderTreeUtil::GetTotalPercentBonusBranchAtLevel(int level) const {
    const ElderTreeLevelConfig* last = LastLevelRow();
    if (level <= 0 || !last) return {};
    const ElderTreeLevelConfig* row = last->level < level ? last : LevelRow(level);
    if (!row) return {};
    return {row->percentBonusStatOfBranch.begin(), row->percentBonusStatOfBranch.end()};
}

// The cap is the sum of maxLevelFaction over the pool levels reached, with the last row repeated
// beyond the table. If the last row is 10, adds 5 and brings the total to 30, pool level 12 gives
// 30 + 5 * 2 = 40. Below pool level 1 the cap is 0, even if a row for level 0 exists.
int ElderTreeUtil::GetMaxFactionLevelAtPoolLevel(int level) {
    const ElderTreeLevelConfig* last = LastLevelRow();
    if (level < 1 || !last) return 0;
    if (const auto found = dictMaxLevelOfFation.find(level); found != dictMaxLevelOfFation.end())
        return found->second;
    std::map<int, int> rows;
    for (const auto& row : Config()->ElderTreeLevelConfig) {
        if (row) rows[row->level] = row->maxLevelFaction;
    }
    if (last->level >= level) return CalculateMaxFactionLevelAtPoolLevel(level, rows);
    const int cap = CalculateMaxFactionLevelAtPoolLevel(last->level, rows) +
                    last->maxLevelFaction * (level - last->level);
    dictMaxLevelOfFation[level] = cap;
    return cap;
}

// Always sums from level 0 and stores each partial total on the way, so a later request for any
// level up to this one is answered from the memo.
int ElderTreeUtil::CalculateMaxFactionLevelAtPoolLevel(int level, const std::map<int, int>& rows) {
    int total = 0;
    for (int at = 0; at <= level; ++at) {
        if (const auto row = rows.find(at); row != rows.end()) total += row->second;
        dictMaxLevelOfFation[at] = total;
    }
    return total;
}

// Without a saved pool entry the cap is 0, which makes GetLevelUpError refuse any branch whose
// cost is met.
int ElderTreeUtil::GetMaxFactionLevelAtCurrentPoolLevel() {
    if (!specialConfig) return 0;
    const auto* saved = SavedLevels();
    if (!saved || std::none_of(saved->begin(), saved->end(), [this](const auto& entry) {
            return entry && entry->id == specialConfig->id;
        }))
        return 0;
    return GetMaxFactionLevelAtPoolLevel(GetPoolLevel());
}

// The lowest level among the other branches. INT_MAX marks that none was found and becomes 0. A
// branch without a saved entry is skipped rather than counted as 0, which is why PrepareData
// should have run first.
int ElderTreeUtil::GetMinBrachLevel(RaceCharacterType ignoreRace) const {
    int lowest = INT_MAX;
    const auto* saved = SavedLevels();
    for (const auto& [race, row] : dictBranchConfig) {
        if (race == ignoreRace || !row || !saved) continue;
        for (const auto& entry : *saved) {
            if (entry && entry->id == row->id) lowest = std::min(lowest, entry->level);
        }
    }
    return lowest == INT_MAX ? 0 : lowest;
}

// The race plays no part, since all branches open at the same pool level. Without the constants
// the requirement is 0.
bool ElderTreeUtil::IsEnable(RaceCharacterType) const {
    const ConfigAll* config = Config();
    const int need =
        config && config->ElderTreeConst ? config->ElderTreeConst->levelPoolToUnlockFaction : 0;
    return GetPoolLevel() >= need;
}

// Needs both the campaign stage of the branch's own row and the pool level shared by all branches.
// A race without a row counts as locked.
bool ElderTreeUtil::IsUnlock(RaceCharacterType race) const {
    const ElderTreeConfig* row = GetBranchConfig(race);
    const ConfigAll* config = Config();
    if (!row || !config) return false;
    const int need = config->ElderTreeConst ? config->ElderTreeConst->levelPoolToLevelUpFaction : 0;
    return Utilities::CheckUnlockStage(row->unlockSkillStageRequire) && GetPoolLevel() >= need;
}

// Returns the first reason that blocks the next level, or an empty string if none does. The order
// decides which message the player sees: cost, then the pool's cap, then the distance to the other
// branches. Unlock conditions are not tested here; CanLevelUpBranch adds them.
std::string ElderTreeUtil::GetLevelUpError(RaceCharacterType race) {
    const User* save = GameData::TrySave();
    const int level = GetBranchLevel(race);
    if (!save || !UserSaveUtilities::EnoughItems(*save, GetCostLevelUpBranchAtLevel(level + 1)))
        return ScreenTexts::Tr("STRING_ELDER_BRANCH_LEVELUP_NEED_COST");
    if (level >= GetMaxFactionLevelAtCurrentPoolLevel())
        return ScreenTexts::Tr("STRING_ELDER_BRANCH_LEVELUP_LIMIT_BY_POOL");
    const ConfigAll* config = Config();
    const int distance =
        config && config->ElderTreeConst ? config->ElderTreeConst->maxDistanceLevelFaction : 0;
    // The lowest other branch sets the limit. With a distance of 5 and a lowest level of 10, a
    // branch at 14 may still go to 15, and at 15 it is refused.
    if (level >= distance + GetMinBrachLevel(race))
        return Engine::FormatText(
            ScreenTexts::Tr("STRING_ELDER_BRANCH_LEVELUP_LIMIT_BY_ORTHER_BRANCH"), distance);
    return {};
}

bool ElderTreeUtil::CanLevelUpBranch(RaceCharacterType race) {
    return IsEnable(race) && IsUnlock(race) && GetLevelUpError(race).empty();
}

bool ElderTreeUtil::CanLevelUpAnyBranch() {
    std::vector<RaceCharacterType> races;
    for (const auto& entry : dictBranchConfig) races.push_back(entry.first);
    return std::any_of(races.begin(), races.end(),
                       [this](RaceCharacterType race) { return CanLevelUpBranch(race); });
}

int ElderTreeUtil::GetAmountSkillUnlocked(RaceCharacterType race) const {
    const ElderTreeConfig* row = GetBranchConfig(race);
    const auto* saved = SavedLevels();
    if (!row || !saved || std::none_of(saved->begin(), saved->end(), [row](const auto& entry) {
            return entry && entry->id == row->id;
        }))
        return 0;
    const int level = LevelOf(row->id);
    int count = 0;
    for (const std::string& skillId : row->skills) {
        const ElderTreeSkill* skill = SkillRow(skillId);
        // The first threshold is the level at which the skill opens. A skill without thresholds
        // counts as unlocked from level 0, and an id without a row is not counted.
        if (skill && (skill->unlockLevel.empty() || level >= skill->unlockLevel.front())) ++count;
    }
    return count;
}

// The skill's level is the number of its thresholds already reached: with thresholds 10, 30 and
// 50, a branch at level 35 gives 2. The result is 0 before the first one.
int ElderTreeUtil::GetCurrentLevelOfSkill(RaceCharacterType race,
                                          const std::string& skillId) const {
    const ElderTreeSkill* skill = SkillRow(skillId);
    if (!skill) return 0;
    const int level = GetBranchLevel(race);
    return static_cast<int>(std::count_if(skill->unlockLevel.begin(), skill->unlockLevel.end(),
                                          [level](int need) { return need <= level; }));
}

// Builds one id per threshold, numbered from 1 and padded to two digits: a skill "abc" with three
// thresholds gives abc-01, abc-02 and abc-03. GetDictLevelUnlock uses the same numbering for its
// keys.
std::vector<std::string> ElderTreeUtil::GetAllSkillIds(const std::string& skillId) const {
    std::vector<std::string> ids;
    const ElderTreeSkill* skill = SkillRow(skillId);
    if (!skill) return ids;
    for (size_t k = 1; k <= skill->unlockLevel.size(); ++k)
        ids.push_back(Engine::FormatText("{0}-{1:D2}", skillId, static_cast<int>(k)));
    return ids;
}

std::map<int, int> ElderTreeUtil::GetDictLevelUnlock(const std::string& skillId) const {
    std::map<int, int> levels;
    const ElderTreeSkill* skill = SkillRow(skillId);
    if (!skill) return levels;
    // Keys start at 1 while the thresholds are indexed from 0, so thresholds 10 and 30 become 1 to
    // 10 and 2 to 30.
    for (size_t k = 1; k <= skill->unlockLevel.size(); ++k)
        levels[static_cast<int>(k)] = skill->unlockLevel[k - 1];
    return levels;
}

std::vector<Item> ElderTreeUtil::GetFeeResetSkill() const {
    const ConfigAll* config = Config();
    if (!config || !config->ElderTreeConst) return {};
    const auto& fee = config->ElderTreeConst->feeResetBranchLevel;
    return {fee.begin(), fee.end()};
}

std::vector<Item> ElderTreeUtil::GetAllItemWhenResetBranch(RaceCharacterType race) {
    return GetAllItemWhenResetBranchAtLevel(GetBranchLevel(race));
}

// Depends on the level alone because all branches share one cost table, so one memo serves every
// race. Level 0 refunds nothing.
std::vector<Item> ElderTreeUtil::GetAllItemWhenResetBranchAtLevel(int level) {
    if (level <= 0 || !LastLevelRow()) return {};
    if (const auto found = dictItemReicevedForReset.find(level);
        found != dictItemReicevedForReset.end())
        return found->second;
    // The refund is every branch cost from level 1 up, summed bottom-up.
    std::vector<Item> total;
    int start = 1;
    for (int below = level - 1; below >= 1; --below) {
        if (const auto found = dictItemReicevedForReset.find(below);
            found != dictItemReicevedForReset.end()) {
            total = found->second;
            start = below + 1;
            break;
        }
    }
    for (int at = start; at <= level; ++at) {
        // Levels past the table need no separate case, since the cost lookup falls back to the
        // last row. With a last row of 10, level 12 adds rows 1 to 10 and then row 10 twice more.
        Utilities::AddItemsToTotalItem(total, GetCostLevelUpBranchAtLevel(at));
        dictItemReicevedForReset[at] = total;
    }
    return total;
}

bool ElderTreeUtil::CanClaimMoreElderTreeSpirit() const {
    const User* save = GameData::TrySave();
    return save && save->progress && !save->progress->notClaimedElderTreeSpirits.empty();
}

const std::vector<RaceCharacterType>& ElderTreeUtil::BranchRaces() {
    static const std::vector<RaceCharacterType> races = {
        RaceCharacterType::Human, RaceCharacterType::Beast, RaceCharacterType::Machine,
        RaceCharacterType::Immortal, RaceCharacterType::Transcended};
    return races;
}

void ElderTreeUtil::CloseAllElderTreeScene() {
    SceneManager* manager = SceneManager::TryInstance();
    if (!manager) return;
    // The two popups are closed before the screen itself, and a scene that is not open is skipped.
    for (std::string_view scene : {kClaimSpiritScene, kResetScene, kScene}) {
        if (manager->Find(std::string(scene))) manager->Close(std::string(scene));
    }
}

namespace {

// Takes the id by value because the task runs detached and may outlive the string that
// ShowHeroPage was given. The card is a temporary one carrying just the id, shown in library view,
// and is not taken from the player's inventory.
Engine::Task<> OpenHeroPage(std::string characterId) {
    auto data = std::make_shared<LevelUpSceneData>();
    data->onlyLibraryView = true;
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->characterId = std::move(characterId);
    data->characterInventoryCard = card;
    co_await SceneManager::Instance().AsyncViewAndClose(std::string(LevelUpScene::kScene), true,
                                                        data);
}

}  // namespace

void ElderTreeUtil::ShowHeroPage(const std::string& characterId) {
    if (characterId.empty()) return;
    Engine::RunDetached(OpenHeroPage(characterId), "the elder tree shows a hero's page");
}

const Engine::Sprite* ElderTreeUtil::GetPoolSprite(bool active) {
    return Sprite(active ? "elder_tree_icon_pool" : "elder_tree_icon_pool_dark");
}

const Engine::Sprite* ElderTreeUtil::GetSkillIcon(const std::string& skillId) {
    return Sprite(skillId);
}

// Sprite names use the race in lower case, so "Human" gives elder_tree_frame_board_human. Renaming
// an enum value therefore changes which sprite is looked up.
std::string ElderTreeUtil::BackgroundFactionName(RaceCharacterType race) {
    std::string name = Engine::EnumName(race);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "elder_tree_frame_board_" + name;
}

const Engine::Sprite* ElderTreeUtil::GetBackgroundFaction(RaceCharacterType race) {
    return Sprite(BackgroundFactionName(race));
}

}  // namespace Velkar
