// The stand-in store's purchase sheet: a plainly marked test purchase that the player buys,
// declines as a failed payment or cancels. No money is ever taken.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "platform/services/store.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PopupTestPurchase : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupTestPurchase";
    // The store's own sheet lies over the game's loading overlay.
    static constexpr int kSortOrder = 25000;

    class TestPurchaseData : public Data {
    public:
        std::string productId;
        std::string bundleName;
        std::string price;
    };

    class Answer : public ReturnedData {
    public:
        Platform::TestPurchaseChoice choice = Platform::TestPurchaseChoice::Cancel;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    void OnHidden() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return answer; }

    // Shows the sheet for a product and hands the player's choice to the store.
    static Engine::Task<> Ask(Platform::StoreProduct product,
                              std::function<void(Platform::TestPurchaseChoice)> reply);

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void LiftAboveLoading();
    void ReleaseBackKey();
    void Choose(Platform::TestPurchaseChoice choice);
    void OnBuyClicked() { Choose(Platform::TestPurchaseChoice::Buy); }
    void OnDeclineClicked() { Choose(Platform::TestPurchaseChoice::Decline); }
    void OnCancelClicked() { Choose(Platform::TestPurchaseChoice::Cancel); }

    VELKAR_BIND(Label, txtBundleName);
    VELKAR_BIND(Label, txtPrice);
    VELKAR_BIND(Button, btnBuy);
    VELKAR_BIND(Button, btnDecline);
    VELKAR_BIND(Button, btnCancel);

    std::shared_ptr<Answer> answer = std::make_shared<Answer>();
};

}  // namespace Velkar
