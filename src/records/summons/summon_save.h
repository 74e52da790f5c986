// Save sections of summons and breeding: summon state, the server's random pools and the
// player's boxes.
#pragma once

#include "records/core/items.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct HeroInWishList {
    std::string raceCharacterType;
    std::vector<std::string> followerIds;
    VELKAR_RECORD(HeroInWishList, raceCharacterType, followerIds)
};

struct WishList {
    std::string summonGroupType;
    std::vector<Ref<HeroInWishList>> heroes;
    VELKAR_RECORD(WishList, summonGroupType, heroes)
};

// The race on offer in the faction summon and when it changes.
struct FactionSummonHero {
    RaceCharacterType currentFaction = RaceCharacterType::Machine;
    std::int64_t timeResetFaction = 0;
    RaceCharacterType nextFaction = RaceCharacterType::Machine;
    std::vector<RaceCharacterType> factionBought;
    VELKAR_RECORD(FactionSummonHero, currentFaction, timeResetFaction, nextFaction, factionBought)
};

// The heroes chosen for the empowered summon and its allowance.
struct EmpoweredSummonHero {
    std::vector<std::string> heroesSelected;
    std::int64_t resetTime = 0;
    int timesGachaHeroSelected = 0;
    int maxTimeGachaHeroSelected = 0;
    VELKAR_RECORD(EmpoweredSummonHero, heroesSelected, resetTime, timesGachaHeroSelected,
                  maxTimeGachaHeroSelected)
};

// The player's summon state.
struct GachaData {
    int gachaTimeCount = 0;
    OrderedMap<RaceCharacterType, std::vector<std::string>> wishListConfig;
    bool autoRetire = false;
    int gachaTimes = 0;
    bool enablePremiumRetire = false;
    std::vector<Ref<WishList>> wishlist;
    Ref<FactionSummonHero> factionSummon;
    Ref<EmpoweredSummonHero> empoweredSummon;
    int maxProgress = 0;
    std::vector<Item> gachaRewards;
    VELKAR_RECORD(GachaData, gachaTimeCount, wishListConfig, autoRetire, gachaTimes,
                  enablePremiumRetire, wishlist, factionSummon, empoweredSummon, maxProgress,
                  gachaRewards)
};

// Queues the server supplies so that client-side random picks match its own, consumed from the
// front: percentages from 0 to 100 and the instance ids that new heroes and pieces take.
struct RandomPool {
    std::vector<float> gachaRates;
    std::vector<float> consumableEquipmentRates;
    std::vector<float> consumableHeroRates;
    std::vector<float> consumableHeroTableRates;
    std::vector<std::string> idPool;
    VELKAR_RECORD(RandomPool, gachaRates, consumableEquipmentRates, consumableHeroRates,
                  consumableHeroTableRates, idPool)
};

// A locked egg from breeding and when it opens without fee.
struct EggBox {
    std::int64_t eggBoxId = 0;
    std::int64_t timeOpen = 0;
    VELKAR_RECORD(EggBox, eggBoxId, timeOpen)
};

// The grade of a hero box: "Common", "Elite" or "Legendary".
struct TypeBox {
    int id = 0;
    std::string type;
    std::string desc;
    VELKAR_RECORD(TypeBox, id, type, desc)
};

struct Box {
    std::string name;
    int boxId = 0;
    Ref<TypeBox> typeBoxResponseDto;
    VELKAR_RECORD(Box, name, boxId, typeBoxResponseDto)
};

// A stack of equal unopened hero boxes.
struct ItemBox {
    int id = 0;
    Ref<Box> box;
    int numberBox = 0;
    VELKAR_RECORD(ItemBox, id, box, numberBox)
};

}  // namespace Velkar
