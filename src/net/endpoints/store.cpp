// The currency store, merchant ship, gift, pack and battle pass endpoints of the server service.
#include <string>
#include <string_view>

#include "net/request/server_manager.h"
#include "records/shop/purchase_records.h"
#include "records/shop/store_save.h"
#include "records/shop/store_wire.h"

namespace Velkar {

namespace {

constexpr std::string_view kStore = "/api/v{version}/marketplace/game/store";
constexpr std::string_view kStoreRefresh = "/api/v{version}/marketplace/game/store/refresh";
constexpr std::string_view kStorePurchase = "/api/v{version}/marketplace/game/store/purchase";
constexpr std::string_view kMerchantShip = "/api/v{version}/marketplace/game/merchant-ship";
constexpr std::string_view kFirstPurchase =
    "/api/v{version}/marketplace/game/iap/claim-first-purchase";
constexpr std::string_view kFlashSaleSelect =
    "/api/v{version}/marketplace/game/flash-sale/update-selected-item";
constexpr std::string_view kGoldPack = "/api/v{version}/marketplace/game/gold-pack/claim";
constexpr std::string_view kHeroJourney = "/api/v{version}/marketplace/game/hero-journey/claim";
constexpr std::string_view kVipPoint =
    "/api/v{version}/marketplace/game/claim/vip-point-login-reward";
constexpr std::string_view kPassConfig = "/api/v{version}/marketplace/game/battle-pass/config";
// The pass refresh has no version segment.
constexpr std::string_view kPass = "/api/marketplace/game/battle-pass";
constexpr std::string_view kPassClaim = "/api/v{version}/marketplace/game/battle-pass/claim/reward";
constexpr std::string_view kPassPage =
    "/api/v{version}/marketplace/game/battle-pass/claim/page-reward";

}  // namespace

Engine::Task<StoreData> ServerManager::GetStore() {
    return UserApiGet<StoreData>(std::string(kStore));
}

Engine::Task<StoreRefreshResponse> ServerManager::RefreshStore(StoreRefreshRequest dataRequest) {
    return UserApiPostAsyn<StoreRefreshResponse>(dataRequest, std::string(kStoreRefresh));
}

Engine::Task<StorePurchaseResponse> ServerManager::StorePurchase(StorePurchaseRequest dataRequest) {
    return UserApiPostAsyn<StorePurchaseResponse>(std::move(dataRequest),
                                                  std::string(kStorePurchase));
}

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
    return UserApiPostAsyn<UpdateSelectableTriggerOfferResponse>(std::move(dataRequest),
                                                                 std::string(kFlashSaleSelect));
}

Engine::Task<ClaimGoldPackResponse> ServerManager::ClaimGoldPack(ClaimGoldPackRequest dataRequest) {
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
    return UserApiGet<BattlePassResponse>(dataRequest, std::string(kPassConfig));
}

Engine::Task<ClaimBattlePassResponse> ServerManager::RefreshBattlePass(
    EmptyModelRequest dataRequest) {
    return UserApiGet<ClaimBattlePassResponse>(dataRequest, std::string(kPass));
}

Engine::Task<ClaimBattlePassResponse> ServerManager::ClaimBattlePassV2(
    EmptyModelRequest dataRequest) {
    return UserApiPost<ClaimBattlePassResponse>(dataRequest, std::string(kPassClaim));
}

Engine::Task<ClaimBattlePassResponse> ServerManager::ClaimPageReward(
    ClaimPageBattlePassRequest dataRequest) {
    return UserApiPost<ClaimBattlePassResponse>(dataRequest, std::string(kPassPage));
}

}  // namespace Velkar
