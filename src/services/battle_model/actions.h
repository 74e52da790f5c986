// The battle's one vocabulary for the view: each record tells one thing that happened to one
// character. The idle battle builds them in the unit logic; the server's battles deliver them
// over the socket.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "records/battle/battle_enums.h"
#include "records/battle/stat_types.h"
#include "records/core/items.h"

namespace Velkar {

// Declared only by name, since Projectile below merely refers to statuses.
struct BaseStatus;

// The tag that tells a reader which record an ActionBase really is. The numbers are written out,
// so inserting a kind does not shift the others; Unknown lies outside the run from 0 to 27.
enum class ActionCharacter {
    Unknown = -1,
    TransitionBattle = 0,
    MoveToPosition = 1,
    PlaySkill = 2,
    HealHp = 3,
    TakeDamage = 4,
    Die = 5,
    AddStatus = 6,
    RemoveStatus = 7,
    ActiveSkillAoe = 8,
    ActiveSkillMultiTarget = 9,
    NormalAttack = 10,
    ActiveNormalAttack = 11,
    ActiveStatus = 12,
    UpdateCooldownSkill = 13,
    StopMove = 14,
    StopAttack = 15,
    StopPlaySkill = 16,
    MoveBounce = 17,
    UpdateDungeonBoss = 18,
    ActiveInstanceSkill = 19,
    AddModifyStat = 20,
    RemoveModifyStat = 21,
    Revive = 22,
    ActiveLinearSkill = 23,
    MoveMultiShot = 24,
    MoveBounceLinear = 25,
    Impact = 26,
    DropReward = 27,
};
// Repeats the enumerators above, so a new kind has to be added in both lists.
VELKAR_ENUM(ActionCharacter, Unknown, TransitionBattle, MoveToPosition, PlaySkill, HealHp,
            TakeDamage, Die, AddStatus, RemoveStatus, ActiveSkillAoe, ActiveSkillMultiTarget,
            NormalAttack, ActiveNormalAttack, ActiveStatus, UpdateCooldownSkill, StopMove,
            StopAttack, StopPlaySkill, MoveBounce, UpdateDungeonBoss, ActiveInstanceSkill,
            AddModifyStat, RemoveModifyStat, Revive, ActiveLinearSkill, MoveMultiShot,
            MoveBounceLinear, Impact, DropReward)

// One projectile aimed at one character.
struct Projectile {
    float CriticalDamage = 1;
    int Damage = 0;
    float MoveTime = 0;
    std::string CurrentTargetCharId;
    // Null for the idle battle's shots.
    std::shared_ptr<std::vector<Ref<BaseStatus>>> ListStatus =
        std::make_shared<std::vector<Ref<BaseStatus>>>();
};

// One straight projectile of a linear skill: it flies along Direction at ProjectileSpeed.
struct ProjectileLinear {
    // The zero vector points nowhere, so whoever builds the record has to set a direction.
    glm::vec2 Direction{0};
    float ProjectileSpeed = 0;
    float MoveTime = 0;
};

// The common head of every record. Records travel as ActionPtr, so a reader looks at
// CharacterAction first and then casts to the matching type.
struct ActionBase {
    explicit ActionBase(std::string id, ActionCharacter kind)
        : CharacterActionId(std::move(id)), CharacterAction(kind) {}
    // Makes the records polymorphic: they can be deleted through the base and cast down with a
    // checked cast.
    virtual ~ActionBase() = default;
    std::string CharacterActionId;
    // Set by the derived constructor but not const; changing it later would make the tag disagree
    // with the record's real type.
    ActionCharacter CharacterAction;
};

// Gives a record its only declared constructor, which takes the character's id and fixes the kind.
// For ActionDie it passes ActionCharacter::Die to ActionBase. The other fields keep their defaults
// until the builder assigns them.
#define VELKAR_ACTION(Name, Kind) \
    explicit Name(std::string id) : ActionBase(std::move(id), ActionCharacter::Kind) {}

struct ActionTransitionBattle : ActionBase {
    VELKAR_ACTION(ActionTransitionBattle, TransitionBattle)
    glm::vec3 FromBase{0};
    glm::vec3 ToTarget{0};
};
struct ActionMoveTo : ActionBase {
    VELKAR_ACTION(ActionMoveTo, MoveToPosition)
    glm::vec3 TargetMove{0};
    float SpeedRun = 0;
};
// The ability member has a name of its own, so its type needs no Velkar:: prefix, unlike in the
// records that call the member AbilityType.
struct ActionPlaySkill : ActionBase {
    VELKAR_ACTION(ActionPlaySkill, PlaySkill)
    float SkillAnimTime = 0;
    std::string TargetCharacterId;
    bool HaveCinematic = false;
    float cooldown = 0;
    AbilityType ability = AbilityType::Active;
};
struct ActionHealHP : ActionBase {
    VELKAR_ACTION(ActionHealHP, HealHp)
    float HealPercent = 0;
    std::int64_t HealIncrease = 0;
    // Defaults to the player's team, so a record for another team has to set it explicitly.
    IdTeam TeamId = IdTeam::Player;
};
// Damage and health are 64-bit here, while Projectile::Damage is an int; copying a value from here
// into an int can lose its upper part.
struct ActionTakeDamage : ActionBase {
    VELKAR_ACTION(ActionTakeDamage, TakeDamage)
    std::int64_t DamageTake = 0;
    float HealPercent = 0;
    bool IsCrit = false;
    IdTeam TeamId = IdTeam::Player;
    std::int64_t CurrentHp = 0;
    std::int64_t CurrentMaxHp = 0;
};
// Carries nothing beyond the base: the character's id and the kind are the whole message.
struct ActionDie : ActionBase {
    VELKAR_ACTION(ActionDie, Die)
};
struct ActionAddStatus : ActionBase {
    VELKAR_ACTION(ActionAddStatus, AddStatus)
    std::string StatusId;
    int Stack = 0;
};
// Names the status by id alone; unlike ActionAddStatus it has no stack count.
struct ActionRemoveStatus : ActionBase {
    VELKAR_ACTION(ActionRemoveStatus, RemoveStatus)
    std::string StatusId;
    bool CantPlaySkill = false;
};
// One ProjectileMoveTime serves all the targets; ActionActiveSkillMultiTarget instead gives each
// projectile its own time.
struct ActionActiveSkillAoe : ActionBase {
    VELKAR_ACTION(ActionActiveSkillAoe, ActiveSkillAoe)
    int ActiveIndex = 0;
    std::string MainTargetId;
    std::vector<std::string> TargetIds;
    float ProjectileMoveTime = 0;
    // The member hides the enum of the same name inside the struct, so the type has to be written
    // with its namespace.
    Velkar::AbilityType AbilityType = Velkar::AbilityType::Active;
};
struct ActionActiveSkillMultiTarget : ActionBase {
    VELKAR_ACTION(ActionActiveSkillMultiTarget, ActiveSkillMultiTarget)
    int ActiveIndex = 0;
    std::vector<Projectile> ListTargetInfos;
    Velkar::AbilityType AbilityType = Velkar::AbilityType::Active;
};
struct ActionNormalAttack : ActionBase {
    VELKAR_ACTION(ActionNormalAttack, NormalAttack)
    std::string TargetCharacterId;
    float timeProjectTile = 0;
};
struct ActionActiveNormalAttack : ActionBase {
    VELKAR_ACTION(ActionActiveNormalAttack, ActiveNormalAttack)
    int ActiveIndex = 0;
    std::string MainTargetId;
    std::vector<std::string> ListTargetIds;
    // A list separate from ListTargetIds. Nothing in the record ties their lengths together, so
    // check the size before using one list's index in the other.
    std::vector<float> ListProjectileMoveTime;
    glm::vec2 Direction{0};
};
struct ActionActiveStatus : ActionBase {
    VELKAR_ACTION(ActionActiveStatus, ActiveStatus)
    std::string StatusId;
};
struct ActionUpdateCooldownSkill : ActionBase {
    VELKAR_ACTION(ActionUpdateCooldownSkill, UpdateCooldownSkill)
    float PercentCooldown = 0;
    bool IsSkillReady = false;
    float timeReduce = 0;
    float cooldown = 0;
};
struct ActionStopMove : ActionBase {
    VELKAR_ACTION(ActionStopMove, StopMove)
    std::string TargetCharacterId;
};
struct ActionStopAttack : ActionBase {
    VELKAR_ACTION(ActionStopAttack, StopAttack)
};
// The record's name differs from its kind, StopPlaySkill, which is why the macro takes both.
// ActionMoveTo and ActionMoveBounceProjectile differ from theirs in the same way.
struct ActionStopSkill : ActionBase {
    VELKAR_ACTION(ActionStopSkill, StopPlaySkill)
    bool haveResetCinematicSkill = false;
};
// Names both ends of the hop, whereas ActionMoveBounceLinear gives only the target.
struct ActionMoveBounceProjectile : ActionBase {
    VELKAR_ACTION(ActionMoveBounceProjectile, MoveBounce)
    int ActiveIndex = 0;
    std::string IdTarget;
    std::string IdFrom;
    float MoveTime = 0;
    Velkar::AbilityType AbilityType = Velkar::AbilityType::Active;
};
struct ActionUpdateDungeonBoss : ActionBase {
    VELKAR_ACTION(ActionUpdateDungeonBoss, UpdateDungeonBoss)
    std::int64_t CurrentHp = 0;
    // Starts at 0, so a health ratio taken from an unfilled record would divide by zero.
    std::int64_t CurrentMaxHp = 0;
};
struct ActionActiveInstanceSkill : ActionBase {
    VELKAR_ACTION(ActionActiveInstanceSkill, ActiveInstanceSkill)
    InstanceSkillType InstanceType = InstanceSkillType::Unknown;
    std::vector<std::string> ListCharBeAffect;
};
struct ActionAddModifyStat : ActionBase {
    VELKAR_ACTION(ActionAddModifyStat, AddModifyStat)
    std::string CharBeAffect;
    std::vector<BonusStat> BonusStats;
};
// Has the same fields as ActionAddModifyStat and lists the bonuses again, so a removal needs no
// handle to the earlier addition. In both, CharBeAffect is separate from the base's character id.
struct ActionRemoveModifyStat : ActionBase {
    VELKAR_ACTION(ActionRemoveModifyStat, RemoveModifyStat)
    std::string CharBeAffect;
    std::vector<BonusStat> BonusStats;
};
// Its projectiles carry directions and speeds but no target ids, so the record does not say whom
// they hit.
struct ActionActiveLinearSkill : ActionBase {
    VELKAR_ACTION(ActionActiveLinearSkill, ActiveLinearSkill)
    int ActiveIndex = 0;
    Velkar::AbilityType AbilityType = Velkar::AbilityType::Active;
    std::vector<ProjectileLinear> ListLinearTargetInfos;
};
// Holds the same fields as ActionActiveSkillMultiTarget; only the kind and the type tell the two
// apart.
struct ActionMoveMultiShot : ActionBase {
    VELKAR_ACTION(ActionMoveMultiShot, MoveMultiShot)
    int ActiveIndex = 0;
    std::vector<Projectile> ListTargetInfos;
    Velkar::AbilityType AbilityType = Velkar::AbilityType::Active;
};
struct ActionMoveBounceLinear : ActionBase {
    VELKAR_ACTION(ActionMoveBounceLinear, MoveBounceLinear)
    int ActiveIndex = 0;
    Velkar::AbilityType AbilityType = Velkar::AbilityType::Active;
    std::string IdTarget;
    float MoveTime = 0;
    bool EndKeep = false;
};
// A new record starts with an empty list, which is different from a null one, so test the pointer
// before iterating.
struct ActionImpact : ActionBase {
    VELKAR_ACTION(ActionImpact, Impact)
    // Null when the server sent no list.
    std::shared_ptr<std::vector<std::string>> TargetIds =
        std::make_shared<std::vector<std::string>>();
    Velkar::AbilityType AbilityType = Velkar::AbilityType::Active;
    int ActiveIndex = 0;
};
struct ActionDropReward : ActionBase {
    VELKAR_ACTION(ActionDropReward, DropReward)
    IdTeam TeamId = IdTeam::Player;
    // Null when the server sent no map.
    std::shared_ptr<DicItem> Rewards = std::make_shared<DicItem>();
};

#undef VELKAR_ACTION

using ActionPtr = std::shared_ptr<ActionBase>;

}  // namespace Velkar
