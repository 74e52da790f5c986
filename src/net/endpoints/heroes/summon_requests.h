// The hero summon, egg and box requests.
#pragma once

#include <optional>

#include "engine/task/task.h"
#include "records/net/request_records.h"

namespace Velkar {

enum class ESummonGroupType;
struct GachaRequest;
struct GachaResponse;
struct TavernResponse;
struct UpdateGachaWishListRequest;
struct UpdateSelectedHeroRequest;
struct UpdateSelectedHeroResponse;
struct ChangeFactionRequest;
struct FactionResponse;
struct ClaimGachaRewardRequest;
struct ClaimGachaRewardResponse;
struct MintBoxRequest;
struct MintBoxResponse;
struct EggBoxRequest;
struct OpenEggResponse;
struct OpenBoxRequest;
struct OpenBoxResponse;

// Hero summons, the summon record, eggs and hero boxes. None changes the save; errors are left
// to the caller unless said otherwise.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class SummonRequests {
public:
    SummonRequests() = delete;

    static Engine::Task<std::optional<GachaResponse>> SummonHero(GachaRequest dataRequest,
                                                                 ESummonGroupType group);
    static Engine::Task<TavernResponse> GetTavernData(EmptyRequest dataRequest = {});
    // The summon of the older single summon path; shows the common error box itself.
    static Engine::Task<GachaResponse> Gacha(GachaRequest dataRequest);
    static Engine::Task<TavernResponse> UpdateWishList(UpdateGachaWishListRequest dataRequest);
    static Engine::Task<UpdateSelectedHeroResponse> UpdateSelectedHero(
        UpdateSelectedHeroRequest dataRequest);
    static Engine::Task<FactionResponse> ChangeFaction(ChangeFactionRequest dataRequest);
    // Shows the common error box itself.
    static Engine::Task<ClaimGachaRewardResponse> ClaimGachaReward(
        ClaimGachaRewardRequest dataRequest);
    // Breeding two heroes into eggs, unlocking an egg and opening hero boxes.
    static Engine::Task<MintBoxResponse> MintBox(MintBoxRequest dataRequest);
    static Engine::Task<OpenEggResponse> OpenEgg(EggBoxRequest dataRequest);
    static Engine::Task<OpenBoxResponse> OpenBox(OpenBoxRequest dataRequest);
};

}  // namespace Velkar
