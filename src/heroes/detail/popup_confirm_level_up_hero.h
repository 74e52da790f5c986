// Asks the player to confirm spending a set of items: one line per item with the amount held
// and the amount needed, the held amount in red when it is short. It answers YES only when the
// items are all there at the moment of confirming.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/values/ordered_map.h"
#include "screens/manager/controller.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

class PopupConfirmLevelUpHero : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupConfirmLevelUpHero";

    class ConfirmMergeHerroData : public Data {
    public:
        std::string messageKey;
        std::string messageString;
        bool isUseLocalize = true;
        Engine::OrderedMap<std::string, float> itemCourse;
    };

    // Whether the inventory holds every cost now; an item never held counts as 0.
    static bool Check(const Engine::OrderedMap<std::string, float>& itemsCost);
    // One price line: owned over needed in the money format, the owned part red when short.
    static std::string PriceText(float owned, float cost);
    // Fills a price line with the item's icon and that text.
    static void ShowPrice(PriceItem& view, const std::string& itemId, float owned, float cost);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }

protected:
    void OnAwake() override;

private:
    void OnConfirmClicked();
    void OnTapButtonCancel();

    VELKAR_BIND(Engine::Label, messageText);
    VELKAR_BIND(Engine::Node, priceList);
    VELKAR_BIND(PriceItem, priceTemplate);
    VELKAR_BIND(Engine::Button, cancelButton);
    VELKAR_BIND(Engine::Button, confirmButton);

    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
    Engine::OrderedMap<std::string, float> itemsCost;
    std::vector<std::shared_ptr<PriceItem>> itemPrices;
};

}  // namespace Velkar
