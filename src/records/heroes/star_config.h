// Configuration rows of star upgrades, reverts and totem slots.
#pragma once

#include "records/core/items.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

// What raising an ordinary hero to `star` consumes.
struct StarUpgradeConfig {
    int star = 0;
    StarUpgradeRequireType typeRequire = StarUpgradeRequireType::SameId;
    int starRequire = 0;
    int quantityRequire = 0;
    VELKAR_RECORD(StarUpgradeConfig, star, typeRequire, starRequire, quantityRequire)
};

// What raising an Immortal or Transcended hero to `star` consumes.
struct SpecialStarUpgradeConfig {
    int star = 0;
    StarUpgradeRequireType typeRequire = StarUpgradeRequireType::SameId;
    int starRequire = 0;
    int quantityRequire = 0;
    VELKAR_RECORD(SpecialStarUpgradeConfig, star, typeRequire, starRequire, quantityRequire)
};

// What reverting a hero of `star` gives back.
struct RevertHeroConfig {
    int star = 0;
    int returnHero = 0;
    int returnHeroStar = 0;
    int returnItem = 0;
    VELKAR_RECORD(RevertHeroConfig, star, returnHero, returnHeroStar, returnItem)
};

// The price and cooldown of one totem slot.
struct TotemSlotCost {
    int slot = 0;
    int totemPointRequire = 0;
    int hardCurrencyRequire = 0;
    int cooldown = 0;
    VELKAR_RECORD(TotemSlotCost, slot, totemPointRequire, hardCurrencyRequire, cooldown)
};

// Bounds on levelling heroes that the totem does not bless.
struct TotemConstant {
    int constraintApply = 80;
    int constraint = 4;
    int constraintLevel = 20;
    VELKAR_RECORD(TotemConstant, constraintApply, constraint, constraintLevel)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<TotemConstant>)

}  // namespace Velkar
