// Requests and answers of breeding two heroes into eggs, unlocking eggs and opening hero boxes.
#pragma once

#include "records/heroes/hero_save.h"
#include "records/net/base_response.h"
#include "records/summons/summon_save.h"

namespace Velkar {

// The two heroes to breed, named by text ids in separate fields rather than a list, so a request
// has room for exactly one pair.
struct MintBoxRequest {
    std::string firstHeroId;
    std::string secondHeroId;
    VELKAR_RECORD(MintBoxRequest, firstHeroId, secondHeroId)
};

struct MintBoxResponse : BaseResponse {
    std::vector<Ref<EggBox>> eggBoxs;
    DicItem itemsRemain;
    // Starts false, so an answer that never sets it does not read as a success.
    bool isSuccess = false;
    std::vector<Ref<InventoryCharacterCard>> remainHeroes;
    VELKAR_RECORD_DERIVED(MintBoxResponse, BaseResponse, eggBoxs, itemsRemain, isSuccess,
                          remainHeroes)
};

// Names one egg by a 64-bit number, unlike the heroes above, which go by text ids.
struct EggBoxRequest {
    std::int64_t eggBoxId = 0;
    VELKAR_RECORD(EggBoxRequest, eggBoxId)
};

// Holds the single box in `resultUnlock` apart from the `itemBoxs` list; reading one does not
// cover the other.
struct OpenEggResponse : BaseResponse {
    DicItem itemsRemain;
    Ref<ItemBox> resultUnlock;
    bool isSuccess = false;
    std::vector<Ref<ItemBox>> itemBoxs;
    VELKAR_RECORD_DERIVED(OpenEggResponse, BaseResponse, itemsRemain, resultUnlock, isSuccess,
                          itemBoxs)
};

struct OpenBoxRequest {
    std::int64_t boxItemId = 0;
    // Starts at 1, so a request that sets only `boxItemId` asks for one box.
    int qty = 1;
    VELKAR_RECORD(OpenBoxRequest, boxItemId, qty)
};

struct OpenBoxResponse : BaseResponse {
    std::vector<Ref<InventoryCharacterCard>> heroResponseDtos;
    DicItem itemsRemain;
    bool isSuccess = false;
    VELKAR_RECORD_DERIVED(OpenBoxResponse, BaseResponse, heroResponseDtos, itemsRemain, isSuccess)
};

}  // namespace Velkar
