/*
 * Fills a character's battle figures from a configuration row and picks its skills. A hero is
 * prepared from its row first and gets its skills when SetLevel runs, which looks them up by id
 * and level in the bound skill store. A boss takes its skills straight from its row while being
 * constructed. The main character has no row: it skips the skill choice and takes its look from
 * equipped cards in the save.
 */
#include "services/battle_model/character_model.h"

#include <stdexcept>
#include <tuple>

#include "core/text/compact_parsers.h"
#include "engine/text/format.h"
#include "engine/values/number.h"
#include "records/battle/skill_manager.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/config_find.h"
#include "services/power/combat_power.h"

namespace Velkar {

// In battle a configured reach of -1 or less is unlimited.
float ReachFromConfig(float distanceAttack) {
    // Any value at or below this becomes DISTANCE_ARCHERS, so -1 turns into 1000 and
    // IsMeleeCharacter answers false. A reach of 2.5 passes through unchanged.
    constexpr float kUnlimitedReach = -1;
    return distanceAttack <= kUnlimitedReach ? DISTANCE_ARCHERS : distanceAttack;
}

namespace {

// The fighting figures a hero's row and a boss's row name alike.
template <class Row>
void TakeFigures(CharacterModel& model, const Row& data) {
    // The two lists are matched by position alone. Keep them in the same order: swapping two
    // fields of convertible types would still compile and fill the wrong figures.
    std::tie(model.MaxHp, model.Attack, model.Defence, model.Critical, model.CriticalDamage,
             model.SpeedRun, model.AttackTime, model.DelayAttack, model.ActiveDealDamageTime) =
        std::tie(data.maxHp, data.attack, data.defence, data.critical, data.criticalDamage,
                 data.speedRun, data.attackTime, data.delayAttack, data.attackDealDmgTime);
}

}  // namespace

// The mark makes UpdateSkillByLevel return at once, so this model gets no skills by level.
CharacterModel::CharacterModel()
    : isMainChar(true), CustomSkin(Engine::MakeRef<CustomSkinConfig>()) {}

// No skills are chosen here, but a custom look configured for the id is still found.
CharacterModel::CharacterModel(std::string characterId) {
    FollowerCharacter blank;
    blank.followerId = std::move(characterId);
    PrepareData(blank);
}

CharacterModel::CharacterModel(const FollowerCharacter& data) {
    PrepareData(data);
}

// Needs a bound skill store, which Skills() demands by throwing. The row's size goes to
// ScaleCharacter, while Size is fixed at 1.
CharacterModel::CharacterModel(const DungeonBossConfig& data) {
    IdInConfig = data.bossId;
    TakeFigures(*this, data);
    Size = 1;
    ScaleCharacter = data.size;
    Star = data.star;
    isMainChar = false;
    DistanceAttack = ReachFromConfig(data.distanceAttack);
    Race = data.race;
    ProjectileSpeed = data.projectileSpeed;
    SkillAnimTime = data.skillTime;
    AtkGrowth = data.attackGrowth;
    DefGrowth = data.defenseGrowth;
    HpGrowth = data.hpGrowth;
    const SkillManager& skills = BattleData::Skills();
    ListPassiveSkill = Utilities::ParseStringToListPassiveSkill(data.passiveSkillId, skills);
    const auto* active = skills.DictActiveSkill.Find(data.skillId);
    // A boss must have an active skill, so an unknown id stops the construction.
    if (!active) throw std::runtime_error("the boss skill \"" + data.skillId + "\" is missing");
    ActiveSkillModel = *active;
    Sex = data.sex;
    AttackType = data.attackType;
    SkillType = data.skillType;
}

void CharacterModel::PrepareData(const FollowerCharacter& data) {
    IdInConfig = data.followerId;
    TakeFigures(*this, data);
    isMainChar = false;
    Size = data.size;
    DistanceAttack = ReachFromConfig(data.distanceAttack);
    Race = data.race;
    Rarity = data.rarity;
    ProjectileSpeed = data.projectileSpeed;
    SkillAnimTime = data.skillTime;
    AtkGrowth = data.attackGrowth;
    DefGrowth = data.defenceGrowth;
    HpGrowth = data.hpGrowth;
    Sex = data.sex;
    AttackType = data.attackType;
    SkillType = data.skillType;
    // Cleared first so that preparing the model again cannot keep the look of the previous hero
    // when no configuration is bound. UseCustomSkin depends on whether this handle is set.
    CustomSkin.Reset();
    if (const ConfigAll* config = BattleData::TryConfig()) {
        CustomSkin = FindRow(config->CustomSkinConfigRef, data.followerId);
    }
}

// The level must be stored before the update, which reads it from the member.
void CharacterModel::SetLevel(int value) {
    level = value;
    UpdateSkillByLevel();
}

// With "1;21;41" and level 25, the thresholds 1 and 21 are passed and 41 stops the scan, giving 2.
// Reaching a threshold exactly counts as passing it. The scan ends at the first higher value, so
// thresholds must ascend. Empty pieces are not counted, and an empty list gives 0.
int CharacterModel::GetLevelSkillByLevelChar(int level, std::string_view listLevelSkill) {
    int position = 0;
    size_t start = 0;
    while (start <= listLevelSkill.size()) {
        const size_t end = listLevelSkill.find(';', start);
        const std::string_view piece = listLevelSkill.substr(start, end - start);
        if (!piece.empty()) {
            const auto threshold = Engine::ParseInt32(piece);
            if (!threshold) {
                throw std::runtime_error("a skill level threshold is not a number: " +
                                         std::string(piece));
            }
            if (*threshold > level) return position;
            ++position;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return position;
}

void CharacterModel::UpdateSkillByLevel() {
    if (isMainChar) return;
    const ConfigAll* config = BattleData::TryConfig();
    // Without gameplay constants both threshold lists are empty, so both skill levels come out as
    // 0.
    const GameplayConfig* gameplay =
        config && config->GameplayConfig ? config->GameplayConfig.TryGet() : nullptr;
    const int activeLevel =
        GetLevelSkillByLevelChar(level, gameplay ? gameplay->levelActiveSkill : std::string());
    const int passiveLevel =
        GetLevelSkillByLevelChar(level, gameplay ? gameplay->levelPassiveSkill : std::string());
    const SkillManager& skills = BattleData::Skills();

    std::string key = Engine::FormatText("{0}-A{1}", IdInConfig, activeLevel);
    // A skill level without its own entry falls back to level 1: hero "h1" at skill level 3 tries
    // "h1-A3", then "h1-A1". Level 0 takes the same path. If the fallback is missing too, the
    // lookup below throws.
    if (!skills.DictActiveSkill.Contains(key)) key = Engine::FormatText("{0}-A{1}", IdInConfig, 1);
    const auto* active = skills.DictActiveSkill.Find(key);
    if (!active) throw std::runtime_error("the active skill \"" + key + "\" is missing");
    ActiveSkillModel = *active;

    // Below the first passive threshold the current passive list is left as it is, not cleared.
    if (passiveLevel < 1) return;
    key = Engine::FormatText("{0}-P{1}", IdInConfig, passiveLevel);
    if (!skills.DictPassiveSkill.Contains(key)) key = Engine::FormatText("{0}-P{1}", IdInConfig, 1);
    ListPassiveSkill.clear();
    // Unlike the active skill, a missing passive is accepted and leaves the list empty.
    if (const auto* passive = skills.DictPassiveSkill.Find(key))
        ListPassiveSkill.push_back(*passive);
}

void CharacterModel::UpdateEquipmentCustomCharacter(const MainCharacterData& mainCharacterData) {
    const auto& cards = BattleData::Save().inventory->equipmentCards;
    const auto card = [&cards](const std::string& id) {
        const auto* found = cards.Find(id);
        if (!found) throw std::runtime_error("the main character's card \"" + id + "\" is missing");
        return *found;
    };
    // All four cards must be in the save. A missing one throws before the look is changed, though
    // cards assigned earlier stay assigned. The trinket is stored but has no part in the look.
    WeaponCardInventoryData = card(mainCharacterData.weaponInventoryId);
    ArmorCardInventoryData = card(mainCharacterData.armorInventoryId);
    HeadGearCardInventoryData = card(mainCharacterData.headGearInventoryId);
    TrinketCardInventoryData = card(mainCharacterData.trinketInventoryId);
    if (!CustomSkin) CustomSkin = Engine::MakeRef<CustomSkinConfig>();
    CustomSkin->armorId = ArmorCardInventoryData->equipmentId;
    CustomSkin->headGearId = HeadGearCardInventoryData->equipmentId;
    CustomSkin->weaponId = WeaponCardInventoryData->equipmentId;
}

}  // namespace Velkar
