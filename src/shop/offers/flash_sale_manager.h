// Keeps the flash sale the server pushed until a screen has finished presenting a result, then
// shows it: in the open flash-sale popup when there is one, else in a new popup.
#pragma once

#include "core/registry/ingame_registry.h"
#include "engine/json/record.h"
#include "engine/task/task.h"
#include "records/shop/shop_save.h"

namespace Velkar {

class FlashSaleManager : public SingletonIngameHandler<FlashSaleManager> {
public:
    // The popup is on screen: a new sale only tells it so.
    bool flashSaleOpenning = false;
    // A pushed message not yet presented; a newer one replaces it.
    Engine::Ref<FlashSaleResponse> flashSaleResponse;

    // Called by the push channel when a "FlashSale" message arrives.
    void Keep(Engine::Ref<FlashSaleResponse> message) { flashSaleResponse = std::move(message); }
    // Presents the pending message, if any.
    Engine::Task<> HandleMessage();
    // What result screens call when they finish: presents a pending sale of this log-in.
    static void PresentPending();

protected:
    void OnDispose() override {
        flashSaleResponse = {};
        flashSaleOpenning = false;
    }
};

}  // namespace Velkar
