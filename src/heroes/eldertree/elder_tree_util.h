// The rules of the elder tree: node levels from the save, level costs, the pool's bonus and
// branch cap, branch bonuses and gates, skill unlocks, reset refunds and spirits.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "records/battle/stat_types.h"
#include "records/core/items.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct ElderTreeConfig;
struct ElderTreeResponse;
struct User;
struct ConfigAll;
namespace Engine {
struct Sprite;
}

// Answers every rule question of the tree over the configuration and save that GameData holds.
// It keeps no levels: each question reads the save afresh. Lists it answers are new copies.
class ElderTreeUtil : public SingletonIngameHandler<ElderTreeUtil> {
public:
    static constexpr std::string_view kPoolType = "All";
    static constexpr std::string_view kScene = "s_elderTree";
    static constexpr std::string_view kClaimSpiritScene = "s_popupClaimElderTreeSpirit";
    static constexpr std::string_view kResetScene = "s_popupElderTreeResetSkill";

    // Configuration changes invalidate the prepared rows and the memos.
    void OnRefreshConfigData() override;

    void PrepareConfig();
    // Gives the save a level-0 entry for every node it lacks.
    void PrepareData();

    int GetPoolLevel() const;
    int GetBranchLevel(RaceCharacterType race) const;
    const ElderTreeConfig* GetBranchConfig(RaceCharacterType race) const;
    const ElderTreeConfig* PoolConfig() const { return specialConfig; }

    // The price of reaching `level` (so the next level costs `level + 1`).
    std::vector<Item> GetCostLevelUpPoolAtLevel(int level) const;
    std::vector<Item> GetCostLevelUpBranchAtLevel(int level) const;

    std::vector<BonusStat> GetTotalBonusPoolAtLevel(int level);
    std::vector<BonusStat> GetTotalPlusBonusBranchAtLevel(int level) const;
    std::vector<BonusStat> GetTotalPercentBonusBranchAtLevel(int level) const;
    int GetMaxFactionLevelAtPoolLevel(int level);
    int GetMaxFactionLevelAtCurrentPoolLevel();
    // The lowest saved level of the branches other than `ignoreRace`; 0 when there is none.
    int GetMinBrachLevel(RaceCharacterType ignoreRace) const;

    bool IsEnable(RaceCharacterType race) const;
    bool IsUnlock(RaceCharacterType race) const;
    // The translated refusal of one more branch level; empty when it may rise.
    std::string GetLevelUpError(RaceCharacterType race);
    bool CanLevelUpBranch(RaceCharacterType race);
    bool CanLevelUpAnyBranch();

    int GetAmountSkillUnlocked(RaceCharacterType race) const;
    int GetCurrentLevelOfSkill(RaceCharacterType race, const std::string& skillId) const;
    // "S-01", "S-02", ... one id per skill level.
    std::vector<std::string> GetAllSkillIds(const std::string& skillId) const;
    std::map<int, int> GetDictLevelUnlock(const std::string& skillId) const;

    std::vector<Item> GetFeeResetSkill() const;
    std::vector<Item> GetAllItemWhenResetBranch(RaceCharacterType race);
    std::vector<Item> GetAllItemWhenResetBranchAtLevel(int level);
    bool CanClaimMoreElderTreeSpirit() const;

    // The branches in the order the tree shows them.
    static const std::vector<RaceCharacterType>& BranchRaces();

    static void CloseAllElderTreeScene();
    // A hero card of the tree opens that hero's library page, as a hero shown anywhere else
    // does.
    static void ShowHeroPage(const std::string& characterId);
    static const Engine::Sprite* GetPoolSprite(bool active);
    static const Engine::Sprite* GetSkillIcon(const std::string& skillId);
    static const Engine::Sprite* GetBackgroundFaction(RaceCharacterType race);
    static std::string BackgroundFactionName(RaceCharacterType race);

private:
    std::vector<BonusStat> CalculateBonusPoolAtLevel(
        int level, const std::map<int, std::vector<BonusStat>>& rows);
    int CalculateMaxFactionLevelAtPoolLevel(int level, const std::map<int, int>& rows);
    int LevelOf(const std::string& id) const;

    const ElderTreeConfig* specialConfig = nullptr;
    std::map<RaceCharacterType, const ElderTreeConfig*> dictBranchConfig;
    std::map<int, std::vector<BonusStat>> dictBonusOfPool;
    std::map<int, int> dictMaxLevelOfFation;
    std::map<int, std::vector<Item>> dictItemReicevedForReset;
};

}  // namespace Velkar
