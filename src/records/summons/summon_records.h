// The summon groups and the requests and answers of summons, the progress chest, the wish list,
// the empowered choice and the faction change.
#pragma once

#include "records/heroes/hero_enums.h"
#include "records/heroes/hero_save.h"
#include "records/net/base_response.h"
#include "records/summons/summon_save.h"

namespace Velkar {

// The four summon groups; the names are also their wire form.
enum class ESummonGroupType {
    Unknown = -1,
    RegularSummon = 0,
    FactionSummon = 1,
    FriendSummon = 2,
    EmpoweredSummon = 3,
};
VELKAR_ENUM(ESummonGroupType, Unknown, RegularSummon, FactionSummon, FriendSummon, EmpoweredSummon)

struct GachaRequest {
    int qty = 1;
    std::string gachaTypeId;
    std::string currency;
    VELKAR_RECORD(GachaRequest, qty, gachaTypeId, currency)
};

// The rolled heroes and the new amounts of what was paid.
struct GachaResponse : BaseResponse {
    std::vector<Ref<InventoryCharacterCardFromInventoryHeroCard>> heroes;
    DicItem items;
    int gachaTimeCount = 0;
    DicItem itemsGet;
    Ref<TotemData> totem;
    std::vector<Ref<InventoryCharacterCardFromInventoryHeroCard>> retireHeroes;
    std::vector<float> newGachaRates;
    std::vector<std::string> newIdPool;
    int timesGachaHeroSelected = 0;
    VELKAR_RECORD_DERIVED(GachaResponse, BaseResponse, heroes, items, gachaTimeCount, itemsGet,
                          totem, retireHeroes, newGachaRates, newIdPool, timesGachaHeroSelected)
};

struct ClaimGachaRewardRequest {
    VELKAR_RECORD(ClaimGachaRewardRequest)
};

// The next chest after a claim.
struct ClaimGachaRewardResponse : BaseResponse {
    DicItem items;
    int gachaTimeCount = 0;
    int maxProgress = 0;
    std::vector<Item> gachaRewards;
    VELKAR_RECORD_DERIVED(ClaimGachaRewardResponse, BaseResponse, items, gachaTimeCount,
                          maxProgress, gachaRewards)
};

struct ChangeFactionRequest {
    std::string factionToChange;
    VELKAR_RECORD(ChangeFactionRequest, factionToChange)
};

struct FactionResponse : BaseResponse {
    RaceCharacterType currentFaction = RaceCharacterType::Machine;
    std::int64_t timeResetFaction = 0;
    std::vector<RaceCharacterType> factionBought;
    VELKAR_RECORD_DERIVED(FactionResponse, BaseResponse, currentFaction, timeResetFaction,
                          factionBought)
};

struct UpdateGachaWishListRequest {
    std::string summonGroupType;
    std::vector<HeroInWishList> heroes;
    VELKAR_RECORD(UpdateGachaWishListRequest, summonGroupType, heroes)
};

struct UpdateSelectedHeroRequest {
    std::vector<std::string> heroesSelected;
    VELKAR_RECORD(UpdateSelectedHeroRequest, heroesSelected)
};

struct UpdateSelectedHeroResponse : BaseResponse {
    std::vector<std::string> empoweredHeroSelected;
    VELKAR_RECORD_DERIVED(UpdateSelectedHeroResponse, BaseResponse, empoweredHeroSelected)
};

// The player's summon record.
struct TavernResponse : BaseResponse {
    Ref<GachaData> gacha;
    VELKAR_RECORD_DERIVED(TavernResponse, BaseResponse, gacha)
};

}  // namespace Velkar
