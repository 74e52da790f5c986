// The store purchase, free bundle and trigger offer requests.
#pragma once

#include "engine/task/task.h"

namespace Velkar {

struct IAPLogPendingRequest;
struct IAPLogPendingResponse;
struct IAPConfirmRequest;
struct IAPConfirmResponse;
struct AddTriggerOfferRequest;
struct AddTriggerOfferResponse;
struct UpdateSelectableTriggerOfferRequest;
struct UpdateSelectableTriggerOfferResponse;

// The purchase log and confirmation, and the trigger offers. Errors are left to the caller
// unless said otherwise.
// Every one goes through the request core of the server service (ServerManager), which
// never throws to the caller: a failure is an envelope whose `errorMessage` is not empty.
class ShopRequests {
public:
    ShopRequests() = delete;

    static Engine::Task<IAPLogPendingResponse> IAPLogPending(IAPLogPendingRequest dataRequest);
    static Engine::Task<IAPConfirmResponse> IAPConfirm(IAPConfirmRequest dataRequest);
    static Engine::Task<AddTriggerOfferResponse> AddTriggerOffer(
        AddTriggerOfferRequest dataRequest);
    // Shows the common error box itself.
    static Engine::Task<UpdateSelectableTriggerOfferResponse> UpdateSelectableTriggerOffer(
        UpdateSelectableTriggerOfferRequest dataRequest);
};

}  // namespace Velkar
