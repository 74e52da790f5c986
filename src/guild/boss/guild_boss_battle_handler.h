// The state of the one guild boss fight being prepared or fought, and every answer about guild
// bosses that depends on the boss kind: its tables, tickets, reset time, saved damage record and
// formation, and the twisted-realm mastery ladder. During a fight the boss bar counts the damage
// upwards through the chest milestones and the fury levels; the battle screen's boss group
// follows the events below.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/object/signal.h"
#include "records/battle/battle_enums.h"
#include "records/core/items.h"
#include "records/core/record_types.h"

namespace Velkar {

namespace Engine {
class Node;
struct Sprite;
}  // namespace Engine

// Where the boss stands on the interface: the point `raise` above the boss, seen by the battle
// camera, on the canvas of `uiNode`; false when it cannot be seen. The battle view makes it for
// the boss it shows; empty when the boss has no view.
using BossOnScreen = std::function<bool(float raise, Engine::Node& uiNode, glm::vec2& point)>;
struct ActionDropReward;
struct DungeonDamageRecord;
struct DungeonRewardConfig;
struct GuildBossChestConfig;
struct GuildData;

// The guild boss page kinds, one to one with the battle kinds 10, 11 and 14.
enum class BossStatus { SoloBoss = 0, TeamBoss = 1, TwistedRealm = 2 };
VELKAR_ENUM(BossStatus, SoloBoss, TeamBoss, TwistedRealm)

class GuildBossBattleHandler {
public:
    // One rung of the twisted-realm ladder: its level, its damage threshold as decimal text and
    // its rewards.
    using TwistedRung = std::map<int, std::map<std::string, std::vector<Item>>>;

    GuildBossBattleHandler() = delete;

    // ---- Fight state ----------------------------------------------------------------------

    static BossStatus currentBossStatus;
    static int CurHealthMilestone() { return curHealthMilestone; }
    static int CurHealth() { return curHealth; }
    static int MaxHealth() { return maxHealth; }
    static int LastMaxHealth() { return lastMaxHealth; }
    static float HealthPercent() { return healthPercent; }
    static int FuryLevel() { return furyLevel; }
    // Every hit of the fight added up. The bar's counter starts its last segment again once the
    // last chest is full; this does not, so it is the fight's damage.
    static std::int64_t TotalDamage() { return totalDamage; }

    static Engine::Signal<int>& OnFuryLevelChanged();
    static Engine::Signal<int>& OnCurHealthMilestoneChanged();
    static Engine::Signal<BossStatus>& OnEnableChest();
    static Engine::Signal<const DicItem&, const Engine::Sprite*, const BossOnScreen&>&
    OnDoActionDropReward();

    // A new fight: counters to 0, the first segment's top from milestone 0.
    static void PrepareBattle(BattleState battleState);
    // One hit on the boss.
    static void AddDamageTaken(float amount);
    // "counter/threshold", both with group separators.
    static std::string HealthBarString();
    // The damage threshold of a chest milestone on the ladder of the fight in progress.
    static int GetMaxHealth(int healthMilestone);
    // The same on the ladder of one kind of boss, for pages that show a kind of their own.
    static int GetMaxHealth(BossStatus bossStatus, int healthMilestone);
    // The first milestone after `startMilestone` whose threshold reaches `curHealth`, on the
    // ladder of the fight in progress or of one kind of boss.
    static bool TryFindMilestone(int startMilestone, float curHealth, int& milestone);
    static bool TryFindMilestone(BossStatus bossStatus, int startMilestone, float curHealth,
                                 int& milestone);
    static void UpdateMaxHealth();
    static void UpdateHealthPercent();
    static bool CanIncreaseFury(std::int64_t curHealth, int curFuryLevel);
    static const Engine::Sprite* GetChestSprite(int milestone);
    static std::string GetChestSpriteName(int milestone);
    static void DoActionDropReward(const ActionDropReward& action, BossOnScreen bossOnScreen);

    // ---- Configuration --------------------------------------------------------------------

    static const std::vector<Ref<Velkar::GuildBossChestConfig>>& GuildBossChestConfig();
    static const std::vector<Ref<DungeonRewardConfig>>& GuildRewardConfig(BossStatus bossStatus);
    static const OrderedMap<int, Ref<DungeonRewardConfig>>& GuildRewardConfigRef(
        BossStatus bossStatus);
    // The tables of the battle core's current battle; throws outside a guild boss battle.
    static const std::vector<Ref<DungeonRewardConfig>>& GetDungeonRewardConfig();
    static const OrderedMap<int, Ref<DungeonRewardConfig>>& GetDungeonRewardConfigRef();
    static BossStatus GetBossStatus(BattleState battleState);
    static BattleState GetBattleState(BossStatus status);

    // ---- Tickets and times ----------------------------------------------------------------

    static int GetCurrentUsedTicket(BossStatus bossStatus);
    static void SetCurrentUsedTicket(BossStatus bossStatus, int used);
    static int GetMaxTicket(BossStatus bossStatus);
    static std::int64_t GetResetBossTime(BossStatus bossStatus);

    // ---- Saved boss records ---------------------------------------------------------------

    static Ref<DungeonDamageRecord> GetGuildBossData(GuildData& guildData, BossStatus bossStatus);
    // A new empty record (not added) when the current twisted boss has none.
    static Ref<DungeonDamageRecord> GetCurrentDataOfTwistedBoss(GuildData& guildData);
    static std::vector<std::string> GetFormationByBattleState(BattleState battleState,
                                                              GuildData& guildData);
    static std::vector<std::string> GetCurrentFormationsOfTwistedBoss(GuildData& guildData);
    static void SetCurrentFormationForTwistedBoss(const std::vector<std::string>& newFormation,
                                                  GuildData& guildData);
    static std::string GetBossIDForTwistedReal();

    // ---- Twisted-realm ladder -------------------------------------------------------------

    static std::vector<TwistedRung> GetTwistedBossRewards();
    static int GetMaximumOfRank();
    static int GetCurrentRankForTwistedBoss(int levelReward);
    static std::int64_t GetNextMileStoneToReachNewLevel(int levelReward);
    static int FindLessNearestOrEqual(const std::vector<int>& numbers, int target);
    static int FindNextLargerNumber(const std::vector<int>& numbers, int target);
    static std::string FormatDamage(std::int64_t number);

    // Where the guild's record of the current twisted boss stands on the ladder: the mastery
    // level a fight leads to, and the damage still needed for it, formatted (empty at the top).
    struct TwistedStanding {
        int nextRank = 0;
        std::string nextDamageMilestone;
    };
    static TwistedStanding GetTwistedStanding(GuildData& guildData);

private:
    static int curHealthMilestone;
    static int curHealth;
    static int maxHealth;
    static int lastMaxHealth;
    static float healthPercent;
    static int furyLevel;
    static std::int64_t totalDamage;
};

}  // namespace Velkar
