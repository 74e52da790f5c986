// The store purchase, free bundle and trigger offer endpoints of the server service.
#include <string>
#include <string_view>

#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/shop/purchase_records.h"

namespace Velkar {

namespace {

// Sends the purchase log, purchase confirmation and trigger offer calls as members of the server
// service. Each method adds a path to its request and returns the core's task, keeping nothing for
// the next call.
const std::string kLogPending = GameApi("/iap/log-pending");
const std::string kConfirm = GameApi("/iap/confirm");
const std::string kTriggerOffer = GameApi("/trigger-offer");
const std::string kSelectOffer = GameApi("/trigger-offer/update-selected-item");

}  // namespace

Engine::Task<IAPLogPendingResponse> ServerManager::IAPLogPending(IAPLogPendingRequest dataRequest) {
    return UserApiPost<IAPLogPendingResponse>(std::move(dataRequest), std::string(kLogPending));
}

// Nothing here ties a confirmation to an earlier IAPLogPending call; keeping the two in step is up
// to the caller.
Engine::Task<IAPConfirmResponse> ServerManager::IAPConfirm(IAPConfirmRequest dataRequest) {
    return UserApiPost<IAPConfirmResponse>(std::move(dataRequest), std::string(kConfirm));
}

Engine::Task<AddTriggerOfferResponse> ServerManager::AddTriggerOffer(
    AddTriggerOfferRequest dataRequest) {
    return UserApiPost<AddTriggerOfferResponse>(std::move(dataRequest), std::string(kTriggerOffer));
}

Engine::Task<UpdateSelectableTriggerOfferResponse> ServerManager::UpdateSelectableTriggerOffer(
    UpdateSelectableTriggerOfferRequest dataRequest) {
    // The only call in this group that uses UserApiPostAsyn, the variant whose failures bring up
    // the common error box. The others leave the message to the caller.
    return UserApiPostAsyn<UpdateSelectableTriggerOfferResponse>(std::move(dataRequest),
                                                                 std::string(kSelectOffer));
}

}  // namespace Velkar
