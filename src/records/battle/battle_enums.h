// Enumerations of the battle: sides, battle kinds, towers and the kinds that skills, statuses and
// battle actions name.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// The side of a character.
enum class IdTeam { Player = 0, Enemy = 1 };
// The enumerators are listed a second time by hand here, so one added to the enum has to be added
// to this list as well. The other VELKAR_ENUM lists below work the same way.
VELKAR_ENUM(IdTeam, Player, Enemy)

// The battle kinds.
enum class BattleState {
    // The numbers are written out, so inserting or reordering enumerators does not shift the
    // others. A further kind takes the next free number, 15.
    IdleLoop = 0,
    BossLoop = 1,
    Dungeon = 2,
    Tower = 3,
    Challenge = 4,
    Pvp = 5,
    PrizeHunt = 6,
    TokensHunter = 7,
    Friend = 8,
    ArcaneMaze = 9,
    GuildSoloBoss = 10,
    GuildTeamBoss = 11,
    HeroTrial = 12,
    GrandAdventure = 13,
    TwistedBoss = 14,
};
VELKAR_ENUM(BattleState, IdleLoop, BossLoop, Dungeon, Tower, Challenge, Pvp, PrizeHunt,
            TokensHunter, Friend, ArcaneMaze, GuildSoloBoss, GuildTeamBoss, HeroTrial,
            GrandAdventure, TwistedBoss)

// The towers; the values double as scenery indexes.
enum class TowerType { All = -1, Human = -2, Beast = -3, Machine = -4, Light = -5, Dark = -6 };
// Here -1 is a real choice, All, whereas in the later enums that have a -1 it is Unknown. The
// towers count downwards from Human at -2 to Dark at -6, so 0 names no tower and a
// value-initialised TowerType is none of these.
VELKAR_ENUM(TowerType, All, Human, Beast, Machine, Light, Dark)

// Whether a skill action comes from the active skill or a passive one.
enum class AbilityType { Active = 0, Passive = 1 };
VELKAR_ENUM(AbilityType, Active, Passive)
VELKAR_EXACT_ENUM_JSON(AbilityType)

// Whom a skill part aims at.
enum class TargetType { Enemies = 0, Self = 1, Alliance = 2, SameTarget = 3, Attacker = 4 };
// One enum serves several roles in the skill records: a group's aim, whom an area affects, whom a
// taunt attracts and whose events a passive trigger watches. Those fields start at Enemies, the
// value 0.
VELKAR_ENUM(TargetType, Enemies, Self, Alliance, SameTarget, Attacker)

enum class AOEType { Circle = 0, Square = 1, Cone = 2 };
VELKAR_ENUM(AOEType, Circle, Square, Cone)

enum class ProjectileType { Character = 0, TargetPoint = 1 };
VELKAR_ENUM(ProjectileType, Character, TargetPoint)

// Whose stat a value is taken from: the skill's user or its target.
enum class SourceStatType { Self = 0, Target = 1 };
// Works together with a StatType: this one says whose stat, the other which stat.
// DealDamageInstance, for one, starts with Self and Attack, which is the user's own attack.
VELKAR_ENUM(SourceStatType, Self, Target)

enum class StatusBehaviorType { Positive = 0, Negative = 1 };
// Also used as a filter: RemoveStatusInstance holds one to say which statuses go, and
// TriggerReceiveBuff one to say which incoming statuses count.
VELKAR_ENUM(StatusBehaviorType, Positive, Negative)

enum class DispellableType { BasicDispel = 0, StrongDispel = 1 };
VELKAR_ENUM(DispellableType, BasicDispel, StrongDispel)

enum class MultipleStatusType {
    None = 0,
    EliteLegendaryRelic = 1,
    PowerUpShardOfPower = 2,
    WinMazeBattle = 3,
    Race = 4,
};
VELKAR_ENUM(MultipleStatusType, None, EliteLegendaryRelic, PowerUpShardOfPower, WinMazeBattle, Race)

enum class BehaviorSkillType { SingleTarget = 0, DoT = 1 };
VELKAR_ENUM(BehaviorSkillType, SingleTarget, DoT)

enum class FieldPositionType { Enemy = 0, Allies = 1 };
VELKAR_ENUM(FieldPositionType, Enemy, Allies)

// The kinds of statuses a skill can put on a character.
enum class SkillStatusType {
    // Unknown is -1 because 0 is already a real kind, HpRecovery. A zeroed value would pass for a
    // recovery status, so a kind field has to be started at Unknown explicitly, as BaseStatus
    // does.
    Unknown = -1,
    HpRecovery = 0,
    Invincible = 1,
    Dps = 2,
    ImmuneCc = 3,
    HpDrain = 4,
    NonTargetable = 5,
    Transform = 6,
    BuffAtkBasedHp = 7,
    Mark = 8,
    ReflectDamage = 9,
    Shield = 10,
    Stun = 11,
    Silenced = 12,
    Immobile = 13,
    Disarm = 14,
    Disabled = 15,
    Charmed = 16,
    BuffDefence = 17,
    BuffAttack = 18,
    BuffSpeedAtk = 19,
    BuffMaxHp = 20,
    BuffCritical = 21,
    BuffCriticalDamage = 22,
    // The debuffs 23 to 28 mirror the buffs 17 to 22 in the same order, each six higher:
    // BuffDefence is 17 and DebuffDefence 23, BuffCriticalDamage is 22 and DebuffCriticalDamage
    // 28.
    DebuffDefence = 23,
    DebuffAttack = 24,
    DebuffSpeedAttack = 25,
    DebuffMaxHp = 26,
    DebuffCritical = 27,
    DebuffCriticalDamage = 28,
    BuffDpsAoe = 29,
    SpellLifeSteal = 30,
    Taunt = 31,
    LinkShareDamage = 32,
    Protection = 33,
    UnDead = 34,
    ReceiveDamageByRace = 35,
    PROCChange = 36,
    NullifyHeal = 37,
    ReceiveDamageBySkillType = 38,
    NormalAttackLifeSteal = 39,
    BuffDamage = 40,
    ChanceOnHit = 41,
    FieldPosition = 42,
    ReduceDamage = 43,
    BuffRaceBonusDamage = 44,
};
VELKAR_ENUM(SkillStatusType, Unknown, HpRecovery, Invincible, Dps, ImmuneCc, HpDrain, NonTargetable,
            Transform, BuffAtkBasedHp, Mark, ReflectDamage, Shield, Stun, Silenced, Immobile,
            Disarm, Disabled, Charmed, BuffDefence, BuffAttack, BuffSpeedAtk, BuffMaxHp,
            BuffCritical, BuffCriticalDamage, DebuffDefence, DebuffAttack, DebuffSpeedAttack,
            DebuffMaxHp, DebuffCritical, DebuffCriticalDamage, BuffDpsAoe, SpellLifeSteal, Taunt,
            LinkShareDamage, Protection, UnDead, ReceiveDamageByRace, PROCChange, NullifyHeal,
            ReceiveDamageBySkillType, NormalAttackLifeSteal, BuffDamage, ChanceOnHit, FieldPosition,
            ReduceDamage, BuffRaceBonusDamage)

// What starts a passive skill.
enum class PassiveSkillType {
    Unknown = -1,
    StartBattle = 0,
    ActiveSkill = 1,
    KillEnemy = 2,
    BeCc = 3,
    BelowHp = 4,
    Attack = 5,
    BeHit = 6,
    CharacterDie = 7,
    // Not limited to buffs despite the name: TriggerReceiveBuff carries a StatusBehaviorType,
    // which can be Negative as well as Positive.
    ReceiveBuff = 8,
    ReceiveDamage = 9,
    UnderNegativeStatus = 10,
    ActiveSkillWithoutKill = 11,
    AttackCritical = 12,
    FirstDeath = 13,
    CombatTime = 14,
    AttackEnemyBelowHp = 15,
    LostHp = 16,
    AttackEnemyNegativeStatus = 17,
    CompareTotalMember = 18,
    TotalEnemyRemain = 19,
    TotalFrontHero = 20,
};
VELKAR_ENUM(PassiveSkillType, Unknown, StartBattle, ActiveSkill, KillEnemy, BeCc, BelowHp, Attack,
            BeHit, CharacterDie, ReceiveBuff, ReceiveDamage, UnderNegativeStatus,
            ActiveSkillWithoutKill, AttackCritical, FirstDeath, CombatTime, AttackEnemyBelowHp,
            LostHp, AttackEnemyNegativeStatus, CompareTotalMember, TotalEnemyRemain, TotalFrontHero)

// What one part of a skill does.
enum class InstanceSkillType {
    Unknown = -1,
    AddStatus = 0,
    DealDamage = 1,
    HealHp = 2,
    BuildUp = 3,
    ForceMove = 4,
    HealPot = 5,
    RemoveStatus = 6,
    ResetCooldown = 7,
    LifeSteal = 8,
    Bounce = 9,
    PowerUp = 10,
    SacrificeMaxHp = 11,
    SelfDestruct = 12,
    ModifyStat = 13,
    ReduceCooldown = 14,
    TrueDamage = 15,
    ForceDead = 16,
    BounceLinear = 17,
    MultiShot = 18,
};
VELKAR_ENUM(InstanceSkillType, Unknown, AddStatus, DealDamage, HealHp, BuildUp, ForceMove, HealPot,
            RemoveStatus, ResetCooldown, LifeSteal, Bounce, PowerUp, SacrificeMaxHp, SelfDestruct,
            ModifyStat, ReduceCooldown, TrueDamage, ForceDead, BounceLinear, MultiShot)

// How a skill picks its targets.
enum class ConditionSkillType {
    Unknown = -1,
    TotalMemberLive = 0,
    LowestStat = 1,
    DeadMember = 2,
    HighestStat = 3,
    AmountStat = 4,
    BeAttacked = 5,
    OnHit = 6,
    HaveStatus = 7,
    DontHaveStatus = 8,
    // Some names recur in other enums under other numbers: ActiveSkill is 9 here but 1 in
    // PassiveSkillType, and LifeSteal is 17 here but 8 in InstanceSkillType. Never carry a raw
    // number from one enum to another.
    ActiveSkill = 9,
    Initiative = 10,
    OnKillBySelf = 11,
    CountMark = 12,
    OnKillByTeam = 13,
    KillBySkill = 14,
    RandomTarget = 15,
    LowestCooldown = 16,
    LifeSteal = 17,
    Range = 18,
    Race = 19,
    BelowHp = 20,
    FrontLine = 21,
    BackLine = 22,
};
VELKAR_ENUM(ConditionSkillType, Unknown, TotalMemberLive, LowestStat, DeadMember, HighestStat,
            AmountStat, BeAttacked, OnHit, HaveStatus, DontHaveStatus, ActiveSkill, Initiative,
            OnKillBySelf, CountMark, OnKillByTeam, KillBySkill, RandomTarget, LowestCooldown,
            LifeSteal, Range, Race, BelowHp, FrontLine, BackLine)

// What a status forbids its holder.
enum class ComponentStatusType {
    Unknown = -1,
    // A status combines restrictions by holding a list of components, not by joining these values.
    // They are consecutive numbers and not bit flags: CantMove (1) or-ed with CantAttack (2) gives
    // 3, which is CantPlaySkill.
    NoTakeDamage = 0,
    CantMove = 1,
    CantAttack = 2,
    CantPlaySkill = 3,
    CantBeTarget = 4,
    NoTakeNegativeStatus = 5,
    RemoveAllNegativeStatus = 6,
};
VELKAR_ENUM(ComponentStatusType, Unknown, NoTakeDamage, CantMove, CantAttack, CantPlaySkill,
            CantBeTarget, NoTakeNegativeStatus, RemoveAllNegativeStatus)

}  // namespace Velkar
