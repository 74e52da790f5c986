// Configuration rows of hero summons: constants, prices, rates and drop tables.
#pragma once

#include "records/core/items.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

// Summon and retire constants.
struct GachaConstant {
    int wishlistWeight = 0;
    ListItemFromConfig rewardRetire;
    std::string priceReset;
    std::string defaultCostIds;
    std::string optionCostIds;
    ListItemFromConfig feeReset;
    int minStarToEnablePremiumRetire = 10;
    int minAmountToEnablePremiumRetire = 30;
    int minStarOfPremiumRetire = 1;
    int maxStarOfPremiumRetire = 7;
    int minStarOfBasicRetire = 1;
    int maxStarOfBasicRetire = 1;
    VELKAR_RECORD(GachaConstant, wishlistWeight, rewardRetire, priceReset, defaultCostIds,
                  optionCostIds, feeReset, minStarToEnablePremiumRetire,
                  minAmountToEnablePremiumRetire, minStarOfPremiumRetire, maxStarOfPremiumRetire,
                  minStarOfBasicRetire, maxStarOfBasicRetire)
};

// Prices of the summon groups, one entry per accepted currency.
struct GachaCost {
    std::string id;
    ListItemFromConfig item1;
    ListItemFromConfig item10;
    ListItemFromConfig factionSummon;
    ListItemFromConfig friendSummon;
    ListItemFromConfig empowered;
    ListItemFromConfig changeFaction;
    VELKAR_RECORD(GachaCost, id, item1, item10, factionSummon, friendSummon, empowered,
                  changeFaction)
};

// A shown rate of one rarity and star.
struct GachaPercentage {
    RarityCharacter rarity = RarityCharacter::Common;
    int star = 0;
    float percent = 0;
    VELKAR_RECORD(GachaPercentage, rarity, star, percent)
};

// The regular-summon weight of a hero id.
struct NormalDropRate {
    std::string id;
    std::string characterId;
    int star = 0;
    float charWeight = 0;
    VELKAR_RECORD(NormalDropRate, id, characterId, star, charWeight)
};

// A guaranteed pull of the first summons.
struct FirstTimeGacha {
    std::string id;
    RarityCharacter rarity = RarityCharacter::Common;
    int star = 0;
    int number = 0;
    VELKAR_RECORD(FirstTimeGacha, id, rarity, star, number)
};

struct FirstTimeDropRate {
    std::string id;
    std::string characterId;
    int star = 0;
    float charWeight = 0;
    VELKAR_RECORD(FirstTimeDropRate, id, characterId, star, charWeight)
};

struct FriendDropRate {
    std::string id;
    std::string characterId;
    int star = 0;
    int charWeight = 0;
    VELKAR_RECORD(FriendDropRate, id, characterId, star, charWeight)
};

// The default wish list of a race.
struct WishlistDefault {
    RaceCharacterType race = RaceCharacterType::Machine;
    std::string data;
    VELKAR_RECORD(WishlistDefault, race, data)
};

// A hero of a random hero table.
struct RandomHeroConfig {
    int id = 0;
    int tableIndex = 0;
    std::string heroId;
    int star = 0;
    int weight = 0;
    VELKAR_RECORD(RandomHeroConfig, id, tableIndex, heroId, star, weight)
};

// The factions a faction chest offers (`race`: names joined by ";").
struct ChooseHeroFactionGroupConfig {
    std::string id;
    RarityCharacter rarity = RarityCharacter::Common;
    RarityCharacter baseRarity = RarityCharacter::Common;
    std::string race;
    VELKAR_RECORD(ChooseHeroFactionGroupConfig, id, rarity, baseRarity, race)
};

// Constant tables arrive as a one-row list.
VELKAR_CUSTOM_JSON(Ref<GachaConstant>)

}  // namespace Velkar
