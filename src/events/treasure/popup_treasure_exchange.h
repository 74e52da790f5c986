// The mystical treasure's exchange shop: its offers in the exchange panel, the amount popup, the
// exchange, and the way to where more treasure maps are won.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "events/exchange/item_exchange_panel.h"
#include "screens/manager/controller.h"
#include "services/navigator/popup_navigator_data.h"
#include "widgets/prices/currency_widgets.h"

namespace Velkar {

// Joins the exchange panel, the countdown label and the amount popup into one screen. Opening and
// returning to the top both go through Init, which reads the manager's cache, so the screen stores
// no offers itself. Exchanges and the countdown run as routines of the same screen, and stopping
// routines ends both.
class PopupMysticalTreasureExchange : public Controller {
public:
    static constexpr std::string_view kScene = "s_PopupMysticalTreasureExchange";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;

    void Init();
    void InitNavigatorItemModel();
    void SetTimeView();
    void onEndEvent();
    Engine::Task<> OnClickItemExchange(int index);
    Engine::Task<> ExchangeButtonClick(int idItem, int amount);
    void onClickGetMore();
    void onClickBack() { OnKeyBack(); }

    const std::vector<NavigatorItemViewModel>& NavigatorRows() const {
        return _navigatorItemViewModels;
    }
    ItemExchangePanel& Panel() { return *itemExchangePanel; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(ItemExchangePanel, itemExchangePanel);
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnGetMore);
    VELKAR_BIND(Engine::Label, txtEndTime);
    VELKAR_BIND(ItemContainer, itemContainer);

    std::vector<NavigatorItemViewModel> _navigatorItemViewModels;
    // Set by OnClickItemExchange before it asks for the amount, and read by ExchangeButtonClick
    // for the spending report.
    float priceOneExchange = 0;
    // True while a countdown runs, so that repeated Init calls do not start a second one.
    bool counting = false;
};

}  // namespace Velkar
