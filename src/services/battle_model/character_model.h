// A character's battle and display data, read from its hero or boss configuration row, with its
// active and passive skills chosen by its level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "records/battle/battle_enums.h"
#include "records/core/record_types.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct FollowerCharacter;
struct DungeonBossConfig;
struct SkillModel;
struct PassiveSkillModel;
struct InventoryEquipmentCard;
struct CustomSkinConfig;
struct MainCharacterData;

// Reach at and above which a character attacks from where it stands.
inline constexpr float DISTANCE_ARCHERS = 1000;

class CharacterModel {
public:
    // The player's main character: level 1 and an empty custom look.
    CharacterModel();
    // A blank hero row carrying only this id (all stats zero): for showing the hero's model.
    explicit CharacterModel(std::string characterId);
    explicit CharacterModel(const FollowerCharacter& data);
    explicit CharacterModel(const DungeonBossConfig& data);

    void PrepareData(const FollowerCharacter& data);

    int Level() const { return level; }
    // Stores the level and chooses the skills of that level.
    void SetLevel(int value);
    void UpdateSkillByLevel();
    // Position (from 0) of the first threshold of "a;b;c" above the level, or their number.
    static int GetLevelSkillByLevelChar(int level, std::string_view listLevelSkill);

    bool IsMeleeCharacter() const { return DistanceAttack < DISTANCE_ARCHERS; }
    bool UseCustomSkin() const { return isMainChar || static_cast<bool>(CustomSkin); }
    // Takes the main character's four equipped cards from the save and shows them on its look.
    void UpdateEquipmentCustomCharacter(const MainCharacterData& mainCharacterData);

    std::string IdInGame;
    std::string IdInConfig;
    IdTeam TeamId = IdTeam::Player;
    std::string Name;
    float Size = 0;
    Velkar::Sex Sex = Velkar::Sex::Male;
    TypeAttack AttackType = TypeAttack::Slash;
    TypeAttack SkillType = TypeAttack::Slash;
    int Star = 0;
    RarityCharacter Rarity = RarityCharacter::Common;
    RaceCharacterType Race = RaceCharacterType::Machine;
    int MaxHp = 0;
    int Attack = 0;
    int Defence = 0;
    float Critical = 0;
    float CriticalDamage = 0;
    float SpeedRun = 0;
    float DistanceAttack = 0;
    float DelayAttack = 0;
    float AttackTime = 0;
    float ActiveDealDamageTime = 0;
    float ScaleCharacter = 1;
    float ProjectileSpeed = 0;
    Ref<SkillModel> ActiveSkillModel;
    std::vector<Ref<PassiveSkillModel>> ListPassiveSkill;
    float SkillAnimTime = 0;
    float AtkGrowth = 0;
    float DefGrowth = 0;
    float HpGrowth = 0;
    int SlotIndex = 0;
    bool IsBoss = false;
    glm::vec3 Position{0};
    bool isMainChar = false;
    Ref<InventoryEquipmentCard> WeaponCardInventoryData;
    Ref<InventoryEquipmentCard> ArmorCardInventoryData;
    Ref<InventoryEquipmentCard> HeadGearCardInventoryData;
    Ref<InventoryEquipmentCard> TrinketCardInventoryData;
    Ref<CustomSkinConfig> CustomSkin;

private:
    int level = 1;
};

// The configured reach, where -1 or less marks a ranged character of unlimited reach.
float ReachFromConfig(float distanceAttack);

}  // namespace Velkar
