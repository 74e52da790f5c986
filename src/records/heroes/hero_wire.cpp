/*
 * Supplies the record definitions of the three hero responses that hold a `Ref` to a type
 * `hero_wire.h` only forward-declares. The header can then do without the campaign, guild and shop
 * record headers, which are included here instead.
 */
#include "records/heroes/hero_wire.h"

#include "records/campaign/campaign_save.h"
#include "records/guild/guild_save.h"
#include "records/shop/shop_save.h"

namespace Velkar {

// These lists repeat the struct members by hand, so a member added in the header belongs here too.
VELKAR_RECORD_DEFINE(LevelUpResponse, BaseResponse, characterCardId, newLevel, totem, itemsRemain,
                     flashSale)
VELKAR_RECORD_DEFINE(RetireFollowerResponse, BaseResponse, itemsGet, enableAutoRetire, tower, totem,
                     formation, pvpAtkFormation, pvpDefFormation, prizeHuntAttackFormation,
                     primaryHeroes, dungeon)
VELKAR_RECORD_DEFINE(StarUpgradeResponse, BaseResponse, formation, itemsRemain, itemsAdded,
                     charactersLevelChanged, pvpAtkFormation, pvpDefFormation,
                     prizeHuntAttackFormation, primaryHeroes, mainFormation, heroes, totem, tower,
                     dungeon, isSuccess, flashSale)

}  // namespace Velkar
