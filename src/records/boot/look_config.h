// Configuration rows of the main character's look: colours, tattoo colours, base stats and the
// part-by-part custom looks of heroes.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

enum class TypeCustomizeColor { SkinColor = 0, EyeColor = 1, HairColor = 2 };
VELKAR_ENUM(TypeCustomizeColor, SkinColor, EyeColor, HairColor)

// One selectable colour; `color` is six hexadecimal digits without "#".
struct CustomizeColor {
    std::string id;
    TypeCustomizeColor type = TypeCustomizeColor::SkinColor;
    std::string color;
    VELKAR_RECORD(CustomizeColor, id, type, color)
};

// A tattoo colour offered with the skin colour `skinColorId`.
struct TattooColor {
    std::string id;
    std::string tattooColorId;
    std::string skinColorId;
    std::string color;
    VELKAR_RECORD(TattooColor, id, tattooColorId, skinColorId, color)
};

// Base stats of the player's main character.
struct MainCharacter {
    int maxHp = 0;
    float hpGrowth = 0;
    int attack = 0;
    float attackGrowth = 0;
    int defence = 0;
    float defenceGrowth = 0;
    float critical = 0;
    float criticalDamage = 0;
    float speedRun = 0;
    std::string id;
    VELKAR_RECORD(MainCharacter, maxHp, hpGrowth, attack, attackGrowth, defence, defenceGrowth,
                  critical, criticalDamage, speedRun, id)
};

// The custom look of one hero kind, drawn part by part.
struct CustomSkinConfig {
    std::string followerId;
    std::string armorId;
    std::string headGearId;
    std::string weaponId;
    std::string hairId;
    std::string faceId;
    std::string tattoId;
    std::string hairColorId;
    std::string skinColorId;
    std::string tattoColorId;
    std::string eyeColorId;
    int active = 0;
    VELKAR_RECORD(CustomSkinConfig, followerId, armorId, headGearId, weaponId, hairId, faceId,
                  tattoId, hairColorId, skinColorId, tattoColorId, eyeColorId, active)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<MainCharacter>)

}  // namespace Velkar
