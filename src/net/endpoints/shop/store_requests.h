// The currency store, merchant ship, gift, pack and battle pass requests.
#pragma once

#include "engine/task/task.h"
#include "records/net/request_records.h"

namespace Velkar {

struct UpdateSelectableTriggerOfferRequest;
struct UpdateSelectableTriggerOfferResponse;
struct StoreData;
struct StoreRefreshRequest;
struct StoreRefreshResponse;
struct StorePurchaseRequest;
struct StorePurchaseResponse;
struct IAPShipRespone;
struct ClaimFirstPurchaseGiftRequest;
struct ClaimFirstPurchaseGiftResponse;
struct ClaimGoldPackRequest;
struct ClaimGoldPackResponse;
struct ClaimHeroJourneyRequest;
struct ClaimHeroJourneyResponse;
struct GetVipPointRewardRequest;
struct ClaimVipPointRewardResponse;
struct BattlePassResponse;
struct ClaimBattlePassResponse;
struct ClaimPageBattlePassRequest;

// The currency store, merchant ship, gift, pack and battle pass requests. Those marked "box"
// show the common error box themselves.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class StoreRequests {
public:
    StoreRequests() = delete;

    static Engine::Task<StoreData> GetStore();
    static Engine::Task<StoreRefreshResponse> RefreshStore(StoreRefreshRequest dataRequest);  // box
    static Engine::Task<StorePurchaseResponse> StorePurchase(
        StorePurchaseRequest dataRequest);  // box
    static Engine::Task<IAPShipRespone> GetMerchantShip();
    static Engine::Task<ClaimFirstPurchaseGiftResponse> ClaimFirstPurchaseGift(
        ClaimFirstPurchaseGiftRequest dataRequest);  // box
    // The flash sale's chosen items; the same records as the selectable trigger offer.
    static Engine::Task<UpdateSelectableTriggerOfferResponse> UpdateItemFlashSale(
        UpdateSelectableTriggerOfferRequest dataRequest);  // box
    static Engine::Task<ClaimGoldPackResponse> ClaimGoldPack(ClaimGoldPackRequest dataRequest);
    static Engine::Task<ClaimHeroJourneyResponse> ClaimRewardHeroJourney(
        ClaimHeroJourneyRequest dataRequest);
    static Engine::Task<ClaimVipPointRewardResponse> ClaimVipPointReward(
        GetVipPointRewardRequest dataRequest);
    static Engine::Task<BattlePassResponse> GetBattlePassConfigs(EmptyModelRequest dataRequest);
    // Its path has no version segment.
    static Engine::Task<ClaimBattlePassResponse> RefreshBattlePass(EmptyModelRequest dataRequest);
    // Fetches the pass record into the save; callers drop the task and go on.
    static Engine::Task<> RefreshBattlePass();
    static Engine::Task<ClaimBattlePassResponse> ClaimBattlePassV2(EmptyModelRequest dataRequest);
    static Engine::Task<ClaimBattlePassResponse> ClaimPageReward(
        ClaimPageBattlePassRequest dataRequest);
};

}  // namespace Velkar
