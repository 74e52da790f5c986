// Asks the player to confirm spending an in-game currency: the message, the cost with the
// currency's icon and the amount owned. Too little currency offers the shop instead.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"
#include "services/shop/shop_scenes.h"

namespace Velkar {

class PopupConfirmPurchase : public ReturnController {
public:
    static constexpr std::string_view kScene = ShopScenes::kConfirmPurchase;
    using ConfirmPurchaseData = Velkar::ConfirmPurchaseData;

    // The popup's own short amounts: 12345 is "12K", 1.5 is "1.50", 0.5 is ".50".
    static std::string ShortNumber(double value);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }

    Engine::Task<> OnConfirmClicked();
    void OnTapButtonCancel();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Label, messageText);
    VELKAR_BIND(Label, costText);
    VELKAR_BIND(Label, currentText);
    VELKAR_BIND(UiImage, costImageIcon);
    VELKAR_BIND(UiImage, currentImageIcon);
    VELKAR_BIND(Button, btnConfirm);
    VELKAR_BIND(Button, btnCancel);

    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
    float currentCostValue = 0;
    std::string itemId;
};

}  // namespace Velkar
