// The currency store, merchant ship, gift, pack and battle pass endpoints of the server service.
#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/events/battle_pass_config.h"
#include "records/events/event_save.h"
#include "records/shop/purchase_records.h"
#include "records/shop/store_save.h"
#include "records/shop/store_wire.h"

namespace Velkar {

namespace {

// Sends the store, gift, pack and battle pass calls as members of the server service. Most methods
// choose a path and one of the core's get or post calls, then return its task untouched.
// RefreshBattlePass goes further and copies the pass from the answer into `SaveData`.
// StoreRequests uses the same paths, so the two sets of constants have to be kept alike.
const std::string kStore = GameApi("/store");
const std::string kStoreRefresh = GameApi("/store/refresh");
const std::string kStorePurchase = GameApi("/store/purchase");
const std::string kMerchantShip = GameApi("/merchant-ship");
const std::string kFirstPurchase = GameApi("/iap/claim-first-purchase");
const std::string kFlashSaleSelect = GameApi("/flash-sale/update-selected-item");
const std::string kGoldPack = GameApi("/gold-pack/claim");
const std::string kHeroJourney = GameApi("/hero-journey/claim");
const std::string kVipPoint = GameApi("/claim/vip-point-login-reward");
const std::string kPassConfig = GameApi("/battle-pass/config");
// The pass refresh has no version segment.
constexpr std::string_view kPass = "/api/marketplace/game/battle-pass";
// This path and the page path below come from GameApi, while the refresh path is a plain literal
// that has to be turned into a std::string at the call.
const std::string kPassClaim = GameApi("/battle-pass/claim/reward");
const std::string kPassPage = GameApi("/battle-pass/claim/page-reward");

}  // namespace

Engine::Task<StoreData> ServerManager::GetStore() {
    return UserApiGet<StoreData>(std::string(kStore));
}

Engine::Task<StoreRefreshResponse> ServerManager::RefreshStore(StoreRefreshRequest dataRequest) {
    // UserApiPostAsyn marks the calls that show the common error box: refresh, purchase,
    // first-purchase gift and flash sale. The rest leave a failure to the caller.
    return UserApiPostAsyn<StoreRefreshResponse>(dataRequest, std::string(kStoreRefresh));
}

Engine::Task<StorePurchaseResponse> ServerManager::StorePurchase(StorePurchaseRequest dataRequest) {
    return UserApiPostAsyn<StorePurchaseResponse>(std::move(dataRequest),
                                                  std::string(kStorePurchase));
}

// Needs no request record, so only the path is passed, as in GetStore.
Engine::Task<IAPShipRespone> ServerManager::GetMerchantShip() {
    return UserApiGet<IAPShipRespone>(std::string(kMerchantShip));
}

Engine::Task<ClaimFirstPurchaseGiftResponse> ServerManager::ClaimFirstPurchaseGift(
    ClaimFirstPurchaseGiftRequest dataRequest) {
    return UserApiPostAsyn<ClaimFirstPurchaseGiftResponse>(dataRequest,
                                                           std::string(kFirstPurchase));
}

Engine::Task<UpdateSelectableTriggerOfferResponse> ServerManager::UpdateItemFlashSale(
    UpdateSelectableTriggerOfferRequest dataRequest) {
    // The records are those of the selectable trigger offer; the flash sale path is what makes
    // this a different call.
    return UserApiPostAsyn<UpdateSelectableTriggerOfferResponse>(std::move(dataRequest),
                                                                 std::string(kFlashSaleSelect));
}

Engine::Task<ClaimGoldPackResponse> ServerManager::ClaimGoldPack(ClaimGoldPackRequest dataRequest) {
    // Claims through UserApiGet, as ClaimVipPointReward does, while ClaimRewardHeroJourney posts.
    // Keep the verb when editing the path.
    return UserApiGet<ClaimGoldPackResponse>(dataRequest, std::string(kGoldPack));
}

Engine::Task<ClaimHeroJourneyResponse> ServerManager::ClaimRewardHeroJourney(
    ClaimHeroJourneyRequest dataRequest) {
    return UserApiPost<ClaimHeroJourneyResponse>(std::move(dataRequest), std::string(kHeroJourney));
}

Engine::Task<ClaimVipPointRewardResponse> ServerManager::ClaimVipPointReward(
    GetVipPointRewardRequest dataRequest) {
    return UserApiGet<ClaimVipPointRewardResponse>(dataRequest, std::string(kVipPoint));
}

Engine::Task<BattlePassResponse> ServerManager::GetBattlePassConfigs(
    EmptyModelRequest dataRequest) {
    // Only fetches the configuration; nothing from this answer is written to the save here.
    return UserApiGet<BattlePassResponse>(dataRequest, std::string(kPassConfig));
}

// Waits for the pass and stores it before handing the answer on. A failed answer or a missing pass
// changes nothing in the save, and the caller gets the answer in each case.
Engine::Task<ClaimBattlePassResponse> ServerManager::RefreshBattlePass(
    EmptyModelRequest dataRequest) {
    ClaimBattlePassResponse answer =
        co_await UserApiGet<ClaimBattlePassResponse>(dataRequest, std::string(kPass));
    // The callers fire and forget it: the save takes the pass the server now holds.
    if (!answer.Failed() && answer.battlePass) {
        // TryGet can give null, in which case the write is skipped and the answer is still
        // returned.
        if (User* save = SaveData.TryGet()) save->battlePass = answer.battlePass;
    }
    co_return answer;
}

// The form for callers that ignore the result: the task has no value, so an error is neither
// returned nor shown here.
Engine::Task<> ServerManager::RefreshBattlePass() {
    // The argument picks the overload that does the fetching; leaving it out would make this
    // function call itself without end.
    const ClaimBattlePassResponse answer = co_await RefreshBattlePass(EmptyModelRequest{});
    User* save = SaveData.TryGet();
    // All three conditions are needed: no error, a pass in the answer and a save to hold it. If
    // one is missing, the old pass stays.
    if (answer.errorMessage.empty() && answer.battlePass && save)
        save->battlePass = answer.battlePass;
}

Engine::Task<ClaimBattlePassResponse> ServerManager::ClaimBattlePassV2(
    EmptyModelRequest dataRequest) {
    // Returns the same record type as the refresh but leaves the save alone, so the caller has to
    // apply the new pass.
    return UserApiPost<ClaimBattlePassResponse>(dataRequest, std::string(kPassClaim));
}

Engine::Task<ClaimBattlePassResponse> ServerManager::ClaimPageReward(
    ClaimPageBattlePassRequest dataRequest) {
    // The request record goes with the page path; as with ClaimBattlePassV2, the save is not
    // updated here.
    return UserApiPost<ClaimBattlePassResponse>(dataRequest, std::string(kPassPage));
}

}  // namespace Velkar
