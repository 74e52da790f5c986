// Buying one more tokens-hunter attempt "s_popupTokensHunterBuyMoreChance": the price of the next
// attempt (each purchase raises it, up to the table's last row) and Buy. It answers YES after a
// purchase.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PopupTokensHunterBuyMoreChance : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupTokensHunterBuyMoreChance";
    static constexpr std::string_view kAffordable = "#FFFFFF";
    static constexpr std::string_view kShort = "#FF5A4A";

    std::string SceneName() const override { return std::string(kScene); }
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }
    void OnActive(std::shared_ptr<Data> data) override;

    Engine::Task<> OnBuy();
    const Item& Price() const { return price; }
    const std::string& PriceText() const { return txtPrice->Text(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::UiImage, imgPrice);
    VELKAR_BIND(Engine::Label, txtPrice);
    VELKAR_BIND(Engine::Button, btnBuy);
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
    Item price;
};

}  // namespace Velkar
