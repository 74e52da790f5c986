/*
 * Builds the battle's effect and missile nodes from basic shapes and colours, and assembles the
 * configs that say when and where they play. ConfigsFor turns a hero's look into its attack, skill
 * and passive views, while Statuses and Actions give the effects that are the same for all heroes.
 * They all draw on Effect and Projectile, which build a node on the first request and keep it in
 * the shared templates map under a key made from its settings. Later requests with the same key
 * get that same node back.
 */
#include "battle_view/effects/effect_catalogue.h"

#include <cctype>
#include "battle_view/effects/effect_manager.h"
#include "battle_view/effects/projectile_object.h"
#include "battle_view/effects/status_manager.h"
#include "engine/animation/particles/trail.h"
#include "engine/scene/node.h"

#include <fmt/format.h>

#include "engine/json/record.h"

namespace Velkar {

using Engine::EffectShape;

namespace {

// Blends all four channels, alpha included. A t of 0 gives a and 1 gives b; values outside that
// range run past the ends, as nothing is clamped.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * t;
}

// Alpha is 1 in each of these, which matters because the template keys below leave alpha out.
constexpr glm::vec4 kFire{1.0f, 0.5f, 0.15f, 1};
constexpr glm::vec4 kPoison{0.55f, 0.95f, 0.25f, 1};
constexpr glm::vec4 kHealGreen{0.45f, 1.0f, 0.55f, 1};
constexpr glm::vec4 kStun{1.0f, 0.9f, 0.3f, 1};
constexpr glm::vec4 kShieldBlue{0.45f, 0.75f, 1.0f, 1};
constexpr glm::vec4 kPower{1.0f, 0.35f, 0.3f, 1};
constexpr glm::vec4 kWeak{0.6f, 0.4f, 0.9f, 1};
constexpr glm::vec4 kDeath{0.55f, 0.5f, 0.65f, 1};
constexpr glm::vec4 kRevive{1.0f, 0.95f, 0.6f, 1};

}  // namespace

EffectCatalogue::EffectCatalogue() = default;

glm::vec4 EffectCatalogue::ColourOf(Engine::FigureRace race) {
    switch (race) {
        case Engine::FigureRace::Machine:
            return {0.3f, 0.8f, 1.0f, 1};
        case Engine::FigureRace::Beast:
            return {0.55f, 0.95f, 0.3f, 1};
        case Engine::FigureRace::Transcended:
            return {1.0f, 0.95f, 0.75f, 1};
        case Engine::FigureRace::Immortal:
            return {0.85f, 0.35f, 1.0f, 1};
        case Engine::FigureRace::Human:
            // Human shares the gold below with any value the switch does not list, so a new race
            // gets a usable colour before it has its own.
            break;
    }
    return {1.0f, 0.78f, 0.3f, 1};
}

NodeTemplate EffectCatalogue::Effect(EffectShape shape, const glm::vec4& colour, bool loop) {
    // Everything that makes two templates differ has to be in this key. Colours enter with two
    // decimals and without alpha, so colours that agree that far share whichever node was built
    // first. Non-looping fire ends in "-1.00-0.50-0.15-false".
    const std::string key = fmt::format("fx{}-{:.2f}-{:.2f}-{:.2f}-{}", static_cast<int>(shape),
                                        colour.r, colour.g, colour.b, loop);
    if (const auto found = templates.find(key); found != templates.end()) return found->second;
    auto node = Engine::BuildEffect(shape, colour);
    node->SetName(key);
    auto effect = node->Add<EffectObject>();
    // A looping effect takes the Dev mode, so the seconds set below count only for the one-shot
    // kind. Among those, the Heal shape has its own duration and the other shapes share one.
    effect->DestroyObjectFunction = loop ? DurationType::Dev : DurationType::CustomDuration;
    effect->CustomDuration = shape == EffectShape::Heal ? kCastSeconds : kBurstSeconds;
    node->SetTemplate(true);
    // Stored only once fully set up, because later callers receive this very node. Changing it
    // afterwards would change it for everyone who asks for the key.
    templates.emplace(key, node);
    return node;
}

NodeTemplate EffectCatalogue::Projectile(EffectShape shape, const glm::vec4& colour) {
    // The "pj" prefix keeps missiles apart from effects of the same shape and colour, since both
    // kinds live in one map.
    const std::string key = fmt::format("pj{}-{:.2f}-{:.2f}-{:.2f}", static_cast<int>(shape),
                                        colour.r, colour.g, colour.b);
    if (const auto found = templates.find(key); found != templates.end()) return found->second;
    auto node = std::make_shared<Engine::Node>(key);
    node->Add<ProjectileObject>();
    auto model = Engine::BuildEffect(shape, colour);
    model->SetName("model");
    node->AddChild(model);
    auto trail = node->CreateChild("trail");
    auto streak = trail->Add<Engine::Trail>();
    streak->seconds = 0.25f;
    // Arrows leave a thinner streak than the other missiles. Both streaks keep the missile's
    // colour and fade only in alpha, from 0.8 to 0.
    streak->widthStart = shape == EffectShape::Arrow ? 0.08f : 0.2f;
    streak->colourStart = glm::vec4(glm::vec3(colour), 0.8f);
    streak->colourEnd = glm::vec4(glm::vec3(colour), 0.0f);
    node->SetTemplate(true);
    templates.emplace(key, node);
    return node;
}

ModelViewConfigs EffectCatalogue::ConfigsFor(const HeroLook& look) {
    const glm::vec4 colour = ColourOf(look.recipe.race);
    // Moves 40 percent of the way to white: the Machine colour (0.3, 0.8, 1) becomes (0.58, 0.88,
    // 1). It sets strikes and missiles off from effects in the plain race colour.
    const glm::vec4 bright = Mix(colour, glm::vec4(1), 0.4f);
    const Engine::FigureRole role = look.recipe.role;
    ModelViewConfigs configs;

    // Normal attack: melee heroes sweep and strike, ranged heroes loose a missile.
    auto attack = std::make_shared<NormalAttackConfig>();
    HitFxGroup hit;
    // Filled in before the branch because the missile copies it, so a ranged hit shows the same
    // burst as a melee one.
    hit.ParticlePlay = {LocatorType::HitPoint, FollowType::None,
                        Effect(EffectShape::Burst, colour)};
    if (look.ranged) {
        // Role decides only among ranged heroes: archers loose an arrow with the Arrow movement,
        // the rest a bolt that flies directly. Healers' bolts are green instead of the race
        // colour.
        const bool arrow = role == Engine::FigureRole::Archer;
        ProjectileConfig missile;
        missile.StartPoint = LocatorType::WeaponRight;
        missile.ProjectileTemplate =
            Projectile(arrow ? EffectShape::Arrow : EffectShape::Bolt,
                       role == Engine::FigureRole::Healer ? kHealGreen : bright);
        missile.ParticlePlay = hit.ParticlePlay;
        missile.TypeMove = arrow ? MoveType::Arrow : MoveType::Direct;
        missile.Param1 = arrow ? 1.2f : 0;
        hit.IsSpawnProjectile = true;
        hit.ProjectileConfigs.push_back(missile);
    } else {
        BeginFxGroup swing;
        // The slash belongs to the caster and waits 0.3 after the attack begins, while the burst
        // above goes to the target.
        swing.TimeDelay = 0.3f;
        swing.AffectTo = FxAffectTo::Caster;
        swing.ParticlePlay.push_back(
            {LocatorType::Base, FollowType::FollowAndRotate, Effect(EffectShape::Slash, bright)});
        attack->BeginFxGroups.push_back(swing);
    }
    attack->HitAffectTo = FxAffectTo::Target;
    attack->HitFxGroups.push_back(hit);
    configs.normalAttack = attack;

    // Active skill: a circle under the caster, a big blast (or a fireball) on the target.
    auto skill = std::make_shared<SkillViewConfig>();
    BeginFxGroup circle;
    circle.ParticlePlay.push_back(
        {LocatorType::Base, FollowType::Follow, Effect(EffectShape::Aura, colour)});
    skill->BeginFxGroups.push_back(circle);
    HitFxGroup blast;
    // Magic skills burst in fire orange whatever the race; other skill types use the brightened
    // race colour. The fireball below keeps the race colour in both cases.
    blast.ParticlePlay = {
        LocatorType::HitPoint, FollowType::None,
        Effect(EffectShape::Burst, look.skillType == TypeAttack::Magic ? kFire : bright)};
    if (look.ranged) {
        ProjectileConfig fireball;
        fireball.StartPoint = LocatorType::WeaponRight;
        fireball.ProjectileTemplate = Projectile(EffectShape::Fireball, colour);
        fireball.ParticlePlay = blast.ParticlePlay;
        fireball.TypeMove = MoveType::Arrow;
        fireball.Param1 = 2.0f;
        blast.IsSpawnProjectile = true;
        blast.ProjectileConfigs.push_back(fireball);
    }
    skill->HitAffectTo = FxAffectTo::Target;
    // These lists take copies, so the blast must have its fireball by now. A ranged hero thus
    // carries the missile in both hit groups and in the multi-shot.
    skill->HitFxGroups = {blast, blast};
    skill->MultiShot = {blast};
    // The three bounce configs are filled by position, so they depend on the order of the fields
    // in their type. They reuse the skill's burst for the impact, and melee heroes get them too.
    skill->BounceConfig = {LocatorType::HitPoint,
                           Projectile(EffectShape::Bolt, bright),
                           blast.ParticlePlay,
                           MoveType::Direct,
                           false,
                           0};
    skill->LinearBounceConfig = {LocatorType::Base,
                                 Projectile(EffectShape::Bolt, colour),
                                 blast.ParticlePlay,
                                 MoveType::LinearGround,
                                 true,
                                 0};
    // Differs from the linear bounce above only in the flag, false here and true there; keep the
    // other values in step when changing either one.
    skill->LinearBounceEndConfig = {LocatorType::Base,
                                    Projectile(EffectShape::Bolt, colour),
                                    blast.ParticlePlay,
                                    MoveType::LinearGround,
                                    false,
                                    0};
    configs.skill = skill;

    // Passive skill: a glow on the hero, a heal ring where it lands.
    auto passive = std::make_shared<SkillViewConfig>();
    BeginFxGroup glow;
    glow.ParticlePlay.push_back(
        {LocatorType::Base, FollowType::Follow, Effect(EffectShape::Heal, bright)});
    passive->BeginFxGroups.push_back(glow);
    HitFxGroup ring;
    // Same shape and colour as the HealHp action, so both use one cached template.
    ring.ParticlePlay = {LocatorType::Base, FollowType::Follow,
                         Effect(EffectShape::Heal, kHealGreen)};
    passive->HitFxGroups.push_back(ring);
    configs.passiveSkill = passive;

    configs.skillSound = fmt::format("atk_{}", Engine::EnumName(look.skillType));
    return configs;
}

std::vector<StatusEffectData> EffectCatalogue::Statuses() {
    struct Row {
        const char* id;
        EffectShape shape;
        glm::vec4 colour;
        LocatorType locator;
        bool negative;
    };
    // One row per status; the loop below derives the icon and text names from the id. A new status
    // therefore needs only a row, plus an icon and a text under the derived names.
    static const Row kRows[] = {
        {"STATUS_BURN", EffectShape::Aura, kFire, LocatorType::Base, true},
        {"STATUS_POISON", EffectShape::Aura, kPoison, LocatorType::Base, true},
        {"STATUS_STUN", EffectShape::Aura, kStun, LocatorType::TopPoint, true},
        {"STATUS_DEF_DOWN", EffectShape::Aura, kWeak, LocatorType::Base, true},
        {"STATUS_SHIELD", EffectShape::Shield, kShieldBlue, LocatorType::Base, false},
        {"STATUS_ATK_UP", EffectShape::Aura, kPower, LocatorType::Base, false},
        {"STATUS_REGEN", EffectShape::Aura, kHealGreen, LocatorType::Base, false},
    };
    std::vector<StatusEffectData> statuses;
    for (const Row& row : kRows) {
        StatusEffectData data;
        data.Id = row.id;
        // Looping, so the node carries the Dev mode and is stored apart from a one-shot of the
        // same shape and colour.
        data.LoopTemplate = Effect(row.shape, row.colour, true);
        data.LoopTemplateLocator = row.locator;
        // Skips the 7 characters of "STATUS_", so each id must begin with that prefix.
        // "STATUS_DEF_DOWN" gives the icon "status_def_down" and the text key
        // "STATUS_DEF_DOWN_NAME".
        std::string name = row.id + 7;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        data.AssetBundleIconName = "status_" + name;
        data.IsNegative = row.negative;
        data.ShowText = true;
        data.LocalizationText = std::string(row.id) + "_NAME";
        statuses.push_back(std::move(data));
    }
    return statuses;
}

std::vector<ActionEffectData> EffectCatalogue::Actions() {
    // The healing and reviving effects use the Heal shape and so last kCastSeconds; the dying
    // burst lasts kBurstSeconds.
    return {
        {ActionCharacter::HealHp, Effect(EffectShape::Heal, kHealGreen), LocatorType::Base},
        {ActionCharacter::Die, Effect(EffectShape::Burst, kDeath), LocatorType::HitPoint},
        {ActionCharacter::Revive, Effect(EffectShape::Heal, kRevive), LocatorType::Base},
    };
}

}  // namespace Velkar
