// The currency store, merchant ship, gift, pack and battle pass endpoints of the server service.
#include "net/endpoints/shop/store_requests.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/restart/restart_teardown.h"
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

// Sends the store, gift, pack and battle pass calls through the shared ServerManager. Nearly all
// of them only join a path to a request and return the core's task, leaving the answer to the
// caller. The battle pass refresh is the exception: it waits for the answer and writes the pass
// into the current save. The same paths appear in store.cpp, so a path change belongs in both.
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
// Built by GameApi like the other paths, while the refresh path above is written out in full
// because it must stay without a version.
const std::string kPassClaim = GameApi("/battle-pass/claim/reward");
const std::string kPassPage = GameApi("/battle-pass/claim/page-reward");

}  // namespace

Engine::Task<StoreData> StoreRequests::GetStore() {
    // There is no request record, so this uses the UserApiGet form that takes only a path.
    return ServerManager::Instance().UserApiGet<StoreData>(std::string(kStore));
}

Engine::Task<StoreRefreshResponse> StoreRequests::RefreshStore(StoreRefreshRequest dataRequest) {
    return ServerManager::Instance().UserApiPostAsyn<StoreRefreshResponse>(
        dataRequest, std::string(kStoreRefresh));
}

// UserApiPostAsyn shows the error box on failure, so the caller need only stop, not report. The
// purchase is not applied to the save here.
Engine::Task<StorePurchaseResponse> StoreRequests::StorePurchase(StorePurchaseRequest dataRequest) {
    return ServerManager::Instance().UserApiPostAsyn<StorePurchaseResponse>(
        std::move(dataRequest), std::string(kStorePurchase));
}

Engine::Task<IAPShipRespone> StoreRequests::GetMerchantShip() {
    return ServerManager::Instance().UserApiGet<IAPShipRespone>(std::string(kMerchantShip));
}

Engine::Task<ClaimFirstPurchaseGiftResponse> StoreRequests::ClaimFirstPurchaseGift(
    ClaimFirstPurchaseGiftRequest dataRequest) {
    return ServerManager::Instance().UserApiPostAsyn<ClaimFirstPurchaseGiftResponse>(
        dataRequest, std::string(kFirstPurchase));
}

// Uses the trigger offer's request and answer types with the flash sale path. The path alone
// decides which selection changes, so the wrong constant would compile and update the other one.
Engine::Task<UpdateSelectableTriggerOfferResponse> StoreRequests::UpdateItemFlashSale(
    UpdateSelectableTriggerOfferRequest dataRequest) {
    return ServerManager::Instance().UserApiPostAsyn<UpdateSelectableTriggerOfferResponse>(
        std::move(dataRequest), std::string(kFlashSaleSelect));
}

Engine::Task<ClaimGoldPackResponse> StoreRequests::ClaimGoldPack(ClaimGoldPackRequest dataRequest) {
    // This claim goes out through UserApiGet, whereas the first-purchase and hero-journey claims
    // are posted. The verb is part of the request, so do not change it to match them.
    return ServerManager::Instance().UserApiGet<ClaimGoldPackResponse>(dataRequest,
                                                                       std::string(kGoldPack));
}

Engine::Task<ClaimHeroJourneyResponse> StoreRequests::ClaimRewardHeroJourney(
    ClaimHeroJourneyRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<ClaimHeroJourneyResponse>(
        std::move(dataRequest), std::string(kHeroJourney));
}

Engine::Task<ClaimVipPointRewardResponse> StoreRequests::ClaimVipPointReward(
    GetVipPointRewardRequest dataRequest) {
    // Another claim sent through UserApiGet, although its path names a reward.
    return ServerManager::Instance().UserApiGet<ClaimVipPointRewardResponse>(
        dataRequest, std::string(kVipPoint));
}

Engine::Task<BattlePassResponse> StoreRequests::GetBattlePassConfigs(
    EmptyModelRequest dataRequest) {
    return ServerManager::Instance().UserApiGet<BattlePassResponse>(dataRequest,
                                                                    std::string(kPassConfig));
}

Engine::Task<ClaimBattlePassResponse> StoreRequests::RefreshBattlePass(
    EmptyModelRequest dataRequest) {
    // The number must be taken before the co_await. Read afterwards, it would already belong to
    // the new session, and the check below could not notice a restart.
    const std::uint64_t session = Utilities::SessionNumber();
    ClaimBattlePassResponse answer =
        co_await ServerManager::Instance().UserApiGet<ClaimBattlePassResponse>(dataRequest,
                                                                               std::string(kPass));
    // The callers fire and forget it: the save takes the pass the server now holds, unless a
    // restart has put another save in play meanwhile.
    Utilities::EndIfSessionOver(session);
    // A failed answer, or one without a pass, leaves the save's old pass in place. The answer is
    // returned either way, so a caller that does await can still see the error.
    if (!answer.Failed() && answer.battlePass) {
        // The save is looked up after the wait, not before, since a pointer held across the
        // co_await could outlive its save. Null means there is no save to write to, and the write
        // is skipped.
        if (User* save = ServerManager::Instance().SaveData.TryGet())
            save->battlePass = answer.battlePass;
    }
    co_return answer;
}

// Wraps the overload above for callers that want no answer. Its task carries no value, so a
// failure is dropped silently and the save keeps its old pass.
Engine::Task<> StoreRequests::RefreshBattlePass() {
    // The explicit `EmptyModelRequest{}` selects the other overload; without an argument this
    // function would call itself.
    const ClaimBattlePassResponse answer = co_await RefreshBattlePass(EmptyModelRequest{});
    // The other overload has already made the same assignment on a good answer, so this one stores
    // the same pass again.
    User* save = ServerManager::Instance().SaveData.TryGet();
    if (answer.errorMessage.empty() && answer.battlePass && save)
        save->battlePass = answer.battlePass;
}

Engine::Task<ClaimBattlePassResponse> StoreRequests::ClaimBattlePassV2(
    EmptyModelRequest dataRequest) {
    // Unlike RefreshBattlePass, this does not write the returned pass into the save, though the
    // answer type is the same.
    return ServerManager::Instance().UserApiPost<ClaimBattlePassResponse>(dataRequest,
                                                                          std::string(kPassClaim));
}

Engine::Task<ClaimBattlePassResponse> StoreRequests::ClaimPageReward(
    ClaimPageBattlePassRequest dataRequest) {
    // Differs from ClaimBattlePassV2 in its request record and path; the answer again goes to the
    // caller without touching the save.
    return ServerManager::Instance().UserApiPost<ClaimBattlePassResponse>(dataRequest,
                                                                          std::string(kPassPage));
}

}  // namespace Velkar
