// The battle message stream between the client and the game server: the requests the client
// sends, the messages the server streams back and the replayed battle's whole record. Every
// incoming message arrives as {"type": "Battle", "data": text of {"type", "data": text of the
// record}}.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "records/battle/battle_end_records.h"
#include "records/battle/battle_enums.h"
#include "records/battle/stat_types.h"
#include "records/core/items.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_enums.h"
#include "records/modes/challenge_battle.h"
#include "services/battle_model/actions.h"

namespace Velkar {

// The kinds of battle messages; each value equals its name.
struct TypeBattleMessage {
    static constexpr std::string_view Init = "Init";
    static constexpr std::string_view ListAction = "ListAction";
    static constexpr std::string_view ScaleTime = "ScaleTime";
    static constexpr std::string_view EndGame = "EndGame";
    static constexpr std::string_view EndBattle = "EndBattle";
    static constexpr std::string_view SyncTime = "SyncTime";
    static constexpr std::string_view Simulate = "Simulate";
    static constexpr std::string_view EndSimulate = "EndSimulate";
    static constexpr std::string_view WaitingToRevive = "WaitingToRevive";
};

// Where the client's battle requests go, under "/app/<session>/".
struct BattleDestination {
    static constexpr std::string_view InitBattle = "initbattle";
    static constexpr std::string_view PlaySkill = "playskill";
    static constexpr std::string_view StartBattle = "startbattle";
    static constexpr std::string_view TimeScale = "timescale";
    static constexpr std::string_view PauseStatus = "pausestatus";
    static constexpr std::string_view Revive = "revive-battle";
    static constexpr std::string_view QuitBattle = "quitbattle";
};

// The revive popup's answers.
struct ReviveStatus {
    static constexpr std::string_view Ad = "AD";
    static constexpr std::string_view Item = "ITEM";
    static constexpr std::string_view None = "NONE";
};

// ---- Outgoing ---------------------------------------------------------------------------------

// One formation slot of a hero-trial team; an empty id is an empty slot.
struct HeroBattleRequest {
    int index = 0;
    std::string followerId;
    VELKAR_RECORD(HeroBattleRequest, index, followerId)
};

// The start request of every mode battle; each kind sets its own few fields.
struct SendInitBattle {
    BattleState state = BattleState::IdleLoop;
    int battleAreaStage = 0;
    int tutorialPart = 0;
    std::optional<std::string> shadowId;
    std::optional<std::string> towerType;
    int floor = 0;
    std::optional<std::string> enemyId;
    bool piggyBankUnlock = false;
    bool canUseRevive = false;
    std::optional<std::vector<std::string>> tokensHunterFormation;
    Vector3 position;
    int heroTrialStage = 0;
    std::optional<std::vector<HeroBattleRequest>> heroes;
    std::optional<std::string> level;
    VELKAR_RECORD(SendInitBattle, state, battleAreaStage, tutorialPart, shadowId, towerType, floor,
                  enemyId, piggyBankUnlock, canUseRevive, tokensHunterFormation, position,
                  heroTrialStage, heroes, level)
};

struct SendPlaySkill {
    std::string characterId;
    VELKAR_RECORD(SendPlaySkill, characterId)
};
struct SendStartBattle {
    VELKAR_RECORD(SendStartBattle)
};
struct SendScaleTime {
    float timeScale = 1;
    VELKAR_RECORD(SendScaleTime, timeScale)
};
struct SendStopGame {
    VELKAR_RECORD(SendStopGame)
};
struct SendPauseStatus {
    bool pause = false;
    VELKAR_RECORD(SendPauseStatus, pause)
};
struct SendRevive {
    bool hasRevived = false;
    std::string reviveType;
    VELKAR_RECORD(SendRevive, hasRevived, reviveType)
};

// ---- Incoming ---------------------------------------------------------------------------------

// One side's team buffs as the server sends them.
struct TeamBuffData {
    std::vector<std::string> listIdBuff;
    std::vector<BonusStat> ListBonusStat;
    VELKAR_RECORD(TeamBuffData, listIdBuff, ListBonusStat)
};

// The start of a streamed battle: both formations, powers, cooldowns and team buffs.
struct ReceiveInitBattle {
    int errorCode = 0;
    std::string errorMessage;
    std::optional<bool> success;
    std::string p1, p2, p3, p4, p5;
    std::string e1, e2, e3, e4, e5;
    std::int64_t totalPlayerCp = 0;
    std::int64_t totalEnemyCp = 0;
    std::string shadowId;
    // Received and not used.
    std::optional<UserPvpData> enemyPvpData;
    Ref<InventoryEquipmentCard> weaponCardInventoryData;
    Ref<InventoryEquipmentCard> armorCardInventoryData;
    Ref<InventoryEquipmentCard> headGearCardInventoryData;
    Ref<InventoryEquipmentCard> trinketCardInventoryData;
    std::optional<Sex> sex;
    OrderedMap<std::string, float> cooldownSkill;
    TeamBuffData playersBuff;
    TeamBuffData enemiesBuff;
    VELKAR_RECORD(ReceiveInitBattle, errorCode, errorMessage, success, p1, p2, p3, p4, p5, e1, e2,
                  e3, e4, e5, totalPlayerCp, totalEnemyCp, shadowId, enemyPvpData,
                  weaponCardInventoryData, armorCardInventoryData, headGearCardInventoryData,
                  trinketCardInventoryData, sex, cooldownSkill, playersBuff, enemiesBuff)

    std::vector<std::string> PlayerSlots() const { return {p1, p2, p3, p4, p5}; }
    std::vector<std::string> EnemySlots() const { return {e1, e2, e3, e4, e5}; }
};

// A projectile of a multi-target or multi-shot skill as the server describes it.
struct ProjectileData {
    float CriticalDamage = 1;
    int Damage = 0;
    float MoveTime = 0;
    std::string CurrentTargetCharId;
    VELKAR_RECORD(ProjectileData, CriticalDamage, Damage, MoveTime, CurrentTargetCharId)
};

struct Vector2Data {
    float x = 0;
    float y = 0;
    VELKAR_RECORD(Vector2Data, x, y)
};

struct ProjectileLinearData {
    Vector2Data Direction;
    float ProjectileSpeed = 0;
    float MoveTime = 0;
    VELKAR_RECORD(ProjectileLinearData, Direction, ProjectileSpeed, MoveTime)
};

// One flat record with the fields of every action type; each type reads only its own.
struct ActionDataAll {
    std::string CharacterActionId;
    ActionCharacter CharacterAction = ActionCharacter::Unknown;
    Vector3 TargetMove;
    float SpeedRun = 0;
    float SkillAnimTime = 0;
    std::string TargetCharacterId;
    bool HaveCinematic = false;
    float Cooldown = 0;
    float HealPercent = 0;
    std::int64_t HealIncrease = 0;
    IdTeam TeamId = IdTeam::Player;
    std::int64_t DamageTake = 0;
    bool IsCrit = false;
    std::int64_t CurrentHp = 0;
    std::int64_t CurrentMaxHp = 0;
    std::string StatusId;
    int Stack = 0;
    bool CantPlaySkill = false;
    int ActiveIndex = 0;
    std::string MainTargetId;
    std::optional<std::vector<std::string>> TargetIds;
    float ProjectileMoveTime = 0;
    std::vector<ProjectileData> ListTargetInfos;
    float TimeProjectTile = 0;
    std::vector<std::string> ListTargetIds;
    std::vector<float> ListProjectileMoveTime;
    float PercentCooldown = 0;
    bool IsSkillReady = false;
    float timeReduce = 0;
    bool haveResetCinematicSkill = false;
    std::string IdTarget;
    std::string IdFrom;
    float MoveTime = 0;
    InstanceSkillType InstanceType = InstanceSkillType::Unknown;
    std::vector<std::string> ListCharBeAffect;
    std::string CharBeAffect;
    std::vector<BonusStat> BonusStats;
    Vector2Data Direction;
    std::vector<ProjectileLinearData> ListLinearTargetInfos;
    Velkar::AbilityType AbilityType = Velkar::AbilityType::Active;
    bool EndKeep = false;
    Vector3 FromPosition;
    Vector3 ToPosition;
    std::optional<DicItem> Rewards;
    VELKAR_RECORD(ActionDataAll, CharacterActionId, CharacterAction, TargetMove, SpeedRun,
                  SkillAnimTime, TargetCharacterId, HaveCinematic, Cooldown, HealPercent,
                  HealIncrease, TeamId, DamageTake, IsCrit, CurrentHp, CurrentMaxHp, StatusId,
                  Stack, CantPlaySkill, ActiveIndex, MainTargetId, TargetIds, ProjectileMoveTime,
                  ListTargetInfos, TimeProjectTile, ListTargetIds, ListProjectileMoveTime,
                  PercentCooldown, IsSkillReady, timeReduce, haveResetCinematicSkill, IdTarget,
                  IdFrom, MoveTime, InstanceType, ListCharBeAffect, CharBeAffect, BonusStats,
                  Direction, ListLinearTargetInfos, AbilityType, EndKeep, FromPosition, ToPosition,
                  Rewards)
};

struct ReceiveAction {
    ActionCharacter actionType = ActionCharacter::Unknown;
    std::optional<ActionDataAll> jsonData;
    VELKAR_RECORD(ReceiveAction, actionType, jsonData)
};

struct ReceiveListActionBattle {
    std::vector<ReceiveAction> actions;
    VELKAR_RECORD(ReceiveListActionBattle, actions)
};

struct ReceiveTimeScaleBattle {
    float timeScale = 1;
    VELKAR_RECORD(ReceiveTimeScaleBattle, timeScale)
};

struct ReceiveSyncTimeBattle {
    float timeBattleRemain = 0;
    OrderedMap<std::string, float> cooldownSkill;
    VELKAR_RECORD(ReceiveSyncTimeBattle, timeBattleRemain, cooldownSkill)
};

struct ReceiveEndGameBattle {
    bool playerWin = false;
    VELKAR_RECORD(ReceiveEndGameBattle, playerWin)
};

// The results of a streamed battle: the finished mode's answer stands in its member.
struct ReceiveEndBattle {
    std::optional<EndBossBattleResponse> endBossBattleResponse;
    std::optional<EndTowerBattleResponse> endTowerBattleResponse;
    std::optional<EndShadowBattleResponse> endShadowBattleResponse;
    std::optional<EndArenaBattleResponse> endArenaBattleResponse;
    VELKAR_RECORD(ReceiveEndBattle, endBossBattleResponse, endTowerBattleResponse,
                  endShadowBattleResponse, endArenaBattleResponse)
};

struct ReceiveWaitingToRevive {
    VELKAR_RECORD(ReceiveWaitingToRevive)
};

// ---- The replayed battle's record -------------------------------------------------------------

namespace Simulation {

// One side of a replayed battle; its formation text names the side's characters.
struct TeamData {
    std::string userId;
    std::int64_t combatPower = 0;
    std::string formation;
    std::string equipment;
    std::string outfit;
    std::vector<std::string> buffs;
    VELKAR_RECORD(TeamData, userId, combatPower, formation, equipment, outfit, buffs)
};

struct InitData {
    TeamData playerData;
    TeamData enemyData;
    OrderedMap<std::string, float> cooldownSkill;
    OrderedMap<std::string, std::int64_t> currentHp;
    OrderedMap<std::string, std::int64_t> maxHp;
    VELKAR_RECORD(InitData, playerData, enemyData, cooldownSkill, currentHp, maxHp)

    // Each character's health as a share of its maximum; ids without a positive maximum are
    // left out.
    OrderedMap<std::string, float> GetHpData() const;
};

// One action at its time, in milliseconds from the battle start.
struct ActionTime {
    std::int64_t time = 0;
    ActionDataAll action;
    VELKAR_RECORD(ActionTime, time, action)
};

// One typed action of the replay queue, at seconds from the battle start.
struct FixedActionTime {
    float time = 0;
    std::shared_ptr<const ActionBase> action;
};

struct HeroActions {
    std::vector<ActionTime> actionTimes;
    // The replay queue, built by FixData; not on the wire.
    std::vector<FixedActionTime> fixedActionTimes;
    VELKAR_RECORD(HeroActions, actionTimes)

    // Types every action, drops what has no type and orders the rest by time (stable).
    void FixData();
};

struct EndData {
    bool playerWin = false;
    std::optional<EndArenaBattleResponse> endArenaBattleResponse;
    std::optional<EndFriendBattleResponse> endFriendBattleResponse;
    std::optional<EndTokensHunterBattleResponse> endTokensHunterBattleResponse;
    std::optional<EndPzBattleResponse> endPzBattleResponse;
    std::optional<EndMazeBattleResponse> endArcaneMazeBattleResponse;
    std::optional<EndTokenHeroTrialResponse> endHeroTrialBattleResponse;
    std::optional<GrandEndBattleResponse> endGrandAdventureBattleResponse;
    std::optional<EndChallengeBattleResponse> endChallengeBattleResponse;
    VELKAR_RECORD(EndData, playerWin, endArenaBattleResponse, endFriendBattleResponse,
                  endTokensHunterBattleResponse, endPzBattleResponse, endArcaneMazeBattleResponse,
                  endHeroTrialBattleResponse, endGrandAdventureBattleResponse,
                  endChallengeBattleResponse)
};

// A whole battle computed by the server: both teams, every action with its time, the outcome.
struct BattleData {
    InitData initData;
    HeroActions heroActions;
    EndData endData;
    VELKAR_RECORD(BattleData, initData, heroActions, endData)
};

}  // namespace Simulation

struct ReceiveInitSimulateBattle {
    int errorCode = 0;
    int status = 0;
    std::string error;
    std::optional<UserPvpData> enemyData;
    std::optional<Simulation::BattleData> battleData;
    VELKAR_RECORD(ReceiveInitSimulateBattle, errorCode, status, error, enemyData, battleData)
};

struct ReceiveEndSimulateBattle {
    int status = 0;
    std::string error;
    std::optional<Simulation::EndData> endData;
    VELKAR_RECORD(ReceiveEndSimulateBattle, status, error, endData)
};

}  // namespace Velkar
