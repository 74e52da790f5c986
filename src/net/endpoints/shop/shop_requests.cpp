// The store purchase, free bundle and trigger offer endpoints of the server service.
#include "net/endpoints/shop/shop_requests.h"

#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/shop/purchase_records.h"

namespace Velkar {

namespace {

// Sends the same store purchase and trigger offer calls as the ServerManager methods in shop.cpp,
// but through static functions that reach the service by `ServerManager::Instance()`. The paths
// are repeated in both places, so a changed path has to be changed in each.
const std::string kLogPending = GameApi("/iap/log-pending");
const std::string kConfirm = GameApi("/iap/confirm");
const std::string kTriggerOffer = GameApi("/trigger-offer");
const std::string kSelectOffer = GameApi("/trigger-offer/update-selected-item");

}  // namespace

Engine::Task<IAPLogPendingResponse> ShopRequests::IAPLogPending(IAPLogPendingRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<IAPLogPendingResponse>(std::move(dataRequest),
                                                                        std::string(kLogPending));
}

// Returns the core's task without looking at the answer, so a failed confirmation is seen only if
// the caller awaits the task and tests `errorMessage`.
Engine::Task<IAPConfirmResponse> ShopRequests::IAPConfirm(IAPConfirmRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<IAPConfirmResponse>(std::move(dataRequest),
                                                                     std::string(kConfirm));
}

Engine::Task<AddTriggerOfferResponse> ShopRequests::AddTriggerOffer(
    AddTriggerOfferRequest dataRequest) {
    return ServerManager::Instance().UserApiPost<AddTriggerOfferResponse>(
        std::move(dataRequest), std::string(kTriggerOffer));
}

Engine::Task<UpdateSelectableTriggerOfferResponse> ShopRequests::UpdateSelectableTriggerOffer(
    UpdateSelectableTriggerOfferRequest dataRequest) {
    // UserApiPostAsyn is what gives this call its own error box; switching to UserApiPost would
    // leave a failure unreported where callers rely on the box.
    return ServerManager::Instance().UserApiPostAsyn<UpdateSelectableTriggerOfferResponse>(
        std::move(dataRequest), std::string(kSelectOffer));
}

}  // namespace Velkar
