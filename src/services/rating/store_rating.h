// The store's rating prompt as one awaitable flow, and the test sheet that stands in for the
// store's own sheet against the sandbox.
#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "screens/manager/controller.h"

namespace Velkar::Platform {
class StoreReview;
}

namespace Velkar {

namespace Utilities {

// The device's store that the rating prompt asks; start-up sets it with the platform's other
// services, and none (the default) makes every prompt answer false.
void SetStoreReview(Platform::StoreReview* review);

// Asks the store for its rating prompt and ends once the prompt has closed: true when the store
// reported no error. Whether the store really showed it is the store's choice; a device without
// a store answers false. Failures are only logged.
Engine::Task<bool> NativeRatingPopup();

}  // namespace Utilities

// Screen "s_popupStoreReview": the plainly marked test rating sheet. Either button puts it away,
// and nothing is sent anywhere.
class PopupStoreReview : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupStoreReview";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    // Opens the sheet and calls `closed` when it has been put away (also when it cannot open).
    static void Show(std::function<void()> closed);

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnNotNow);
    VELKAR_BIND(Engine::Button, btnRate);
};

}  // namespace Velkar
