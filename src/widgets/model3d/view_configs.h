// What a hero's attacks and skills show: which particles play where, what flies and how. Each
// hero model carries three of these records; the character view plays them when the battle says
// an attack or a skill starts or lands.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Velkar {

namespace Engine {
class Node;
}

// Attachment points of a character: model locators, its feet and the camera's target point.
enum class LocatorType {
    TopPoint = 0,
    HitPoint = 1,
    LeftHand = 2,
    RightHand = 3,
    WeaponLeft = 4,
    WeaponRight = 5,
    ExtraPoint = 6,
    Base = 7,
    TextLocator = 8,
    Weapon2 = 9,
    Weapon3 = 10,
    Weapon4 = 11,
    Weapon5 = 12,
    Weapon6 = 13,
    Weapon7 = 14,
    Weapon8 = 15,
    Weapon9 = 16,
    Weapon10 = 17,
};

// On whom a group of effects plays.
enum class FxAffectTo { Caster = 0, Target = 1 };
enum class FollowType { None = 0, Follow = 1, FollowAndRotate = 2 };
// How a projectile flies.
enum class MoveType { Direct = 0, Arrow = 1, LinearForever = 2, Teleport = 3, LinearGround = 4 };
enum class SkillTargetType { Single = 0, Multi = 1 };

// A template node (kept inactive, copied through the object pool); null when none is set.
using NodeTemplate = std::shared_ptr<Engine::Node>;

struct ParticlePlayConfig {
    LocatorType TypeLocator = LocatorType::HitPoint;
    FollowType TypeFollow = FollowType::None;
    NodeTemplate ParticleTemplate;
};

struct ProjectileConfig {
    LocatorType StartPoint = LocatorType::RightHand;
    NodeTemplate ProjectileTemplate;
    // Played at the target when the projectile arrives.
    ParticlePlayConfig ParticlePlay;
    MoveType TypeMove = MoveType::Direct;
    // A ground projectile stays where it landed, for the next leg.
    bool KeepAlive = false;
    // Arc height of an arrow; speed factor of a normal attack's straight flight.
    float Param1 = 0;
};

struct BeginFxGroup {
    float TimeDelay = 0;
    FxAffectTo AffectTo = FxAffectTo::Caster;
    std::vector<ParticlePlayConfig> ParticlePlay;
};

struct HitFxGroup {
    SkillTargetType TypeSkillTarget = SkillTargetType::Single;
    bool IsSpawnProjectile = false;
    std::vector<ProjectileConfig> ProjectileConfigs;
    ParticlePlayConfig ParticlePlay;
};

struct NormalAttackConfig {
    std::vector<BeginFxGroup> BeginFxGroups;
    FxAffectTo HitAffectTo = FxAffectTo::Target;
    // Indexed by the action's active index.
    std::vector<HitFxGroup> HitFxGroups;
};

struct SkillViewConfig {
    std::vector<BeginFxGroup> BeginFxGroups;
    FxAffectTo HitAffectTo = FxAffectTo::Target;
    std::vector<HitFxGroup> HitFxGroups;
    ProjectileConfig BounceConfig;
    ProjectileConfig LinearBounceConfig;
    ProjectileConfig LinearBounceEndConfig;
    FxAffectTo MultiShotHitAffectTo = FxAffectTo::Target;
    std::vector<HitFxGroup> MultiShot;
};

// The three records of one model; shared by every copy of the model.
struct ModelViewConfigs {
    std::shared_ptr<const NormalAttackConfig> normalAttack;
    std::shared_ptr<const SkillViewConfig> skill;
    std::shared_ptr<const SkillViewConfig> passiveSkill;
    // Name of the combat sound the active skill plays.
    std::string skillSound;
};

// Every template the records name, in record order: effects, then projectiles.
struct ViewConfigTemplates {
    std::vector<NodeTemplate> effects;
    std::vector<NodeTemplate> projectiles;
};
void CollectTemplates(const NormalAttackConfig* normalAttack, ViewConfigTemplates& into);
void CollectTemplates(const SkillViewConfig* skill, ViewConfigTemplates& into);

}  // namespace Velkar
