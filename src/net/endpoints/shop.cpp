// The store purchase, free bundle and trigger offer endpoints of the server service, and the
// merge of a granted purchase into the save.
#include <string>
#include <string_view>

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/shop/purchase_records.h"

namespace Velkar {

namespace {

const std::string kLogPending = GameApi("/iap/log-pending");
const std::string kConfirm = GameApi("/iap/confirm");
const std::string kTriggerOffer = GameApi("/trigger-offer");
const std::string kSelectOffer = GameApi("/trigger-offer/update-selected-item");

}  // namespace

Engine::Task<IAPLogPendingResponse> ServerManager::IAPLogPending(IAPLogPendingRequest dataRequest) {
    return UserApiPost<IAPLogPendingResponse>(std::move(dataRequest), std::string(kLogPending));
}

Engine::Task<IAPConfirmResponse> ServerManager::IAPConfirm(IAPConfirmRequest dataRequest) {
    return UserApiPost<IAPConfirmResponse>(std::move(dataRequest), std::string(kConfirm));
}

Engine::Task<AddTriggerOfferResponse> ServerManager::AddTriggerOffer(
    AddTriggerOfferRequest dataRequest) {
    return UserApiPost<AddTriggerOfferResponse>(std::move(dataRequest), std::string(kTriggerOffer));
}

Engine::Task<UpdateSelectableTriggerOfferResponse> ServerManager::UpdateSelectableTriggerOffer(
    UpdateSelectableTriggerOfferRequest dataRequest) {
    return UserApiPostAsyn<UpdateSelectableTriggerOfferResponse>(std::move(dataRequest),
                                                                 std::string(kSelectOffer));
}

void ServerManager::UpdateAfterIAP(const IAPConfirmResponse& response) {
    User& save = Save();
    if (!save.progress) save.progress = Engine::MakeRef<ProgressData>();
    if (!save.inventory) save.inventory = Engine::MakeRef<InventoryData>();
    ProgressData& progress = *save.progress;
    if (response.currentLevelVip) progress.currentLevelVip = *response.currentLevelVip;
    if (response.iapDataResponseDto) save.iapData = response.iapDataResponseDto;
    if (response.maxSlotChar) save.inventory->maxSlotChar = *response.maxSlotChar;
    if (response.bountyData) save.bounty = response.bountyData;
    if (response.paymentType) progress.paymentType = *response.paymentType;
    if (response.paymentPoint) progress.paymentPoint = *response.paymentPoint;
    if (response.battlePass) save.battlePass = response.battlePass;
    if (response.flashSale) save.flashSale = response.flashSale;
    if (response.monthlyVip) progress.monthlyVip = *response.monthlyVip;
    EventObsever::Instance().BroadcastEvent(EventBuyIAP());
}

}  // namespace Velkar
