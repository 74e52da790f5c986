// The exchange-shop kit of the event boards: a row per offer with its reward, costs, exchanges
// left and exchange button, and the amount popup that asks how many exchanges to make.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "events/exchange/item_exchange_model.h"
#include "screens/manager/controller.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

using ExchangeChosen = std::function<void(int index)>;

class ItemExchangeView : public Engine::Component {
public:
    VELKAR_CLONE(ItemExchangeView)

    void SetDataView(ItemExchangeModel model, ExchangeChosen callback);
    void OnClickExchange();
    void OnClickDeactive();
    // Why a row is closed, the first reason that holds; empty when it is open.
    static std::string ClosedReason(const ItemExchangeModel& model);

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AllItemView, rewardItem);
    VELKAR_BIND(ExchangePriceItem, exchangePriceItem);
    VELKAR_BIND(Engine::Label, exchangeLimitText);
    VELKAR_BIND(Engine::Button, exchangeButton);
    VELKAR_BIND(Engine::Button, deactiveButton);
    VELKAR_BIND(Engine::Node, goReddot);

    std::vector<std::shared_ptr<ExchangePriceItem>> costs;
    ItemExchangeModel model;
    ExchangeChosen callback;
};

class ItemExchangePanel : public Engine::Component {
public:
    VELKAR_CLONE(ItemExchangePanel)

    void SetDataView(ItemExchangePanelModel panelModel, ExchangeChosen callback);
    const std::vector<std::shared_ptr<ItemExchangeView>>& Rows() const { return rows; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(ItemExchangeView, itemExchangeView);

    std::vector<std::shared_ptr<ItemExchangeView>> rows;
    ItemExchangePanelModel model;
};

class PopupItemExchangeNotice : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupItemExchangeNotice";

    class PopupItemExchangeNoticeData : public Data {
    public:
        // The cost and reward of one exchange; the cost holds at least one entry.
        std::vector<Item> cost;
        std::vector<Item> itemReward;
        int timeExchangeRemain = 0;
        int idItem = 0;
    };
    class PopupItemExchangeNoticeReturnedData : public ReturnedData {
    public:
        int id = 0;
        int amount = 0;
    };

    // Opens the popup over an offer that gives `reward` for `cost` at most `remain` times more;
    // the player's choice once confirmed, or none when the popup was put away.
    static Engine::Task<std::shared_ptr<PopupItemExchangeNoticeReturnedData>> Ask(
        std::vector<Item> cost, std::vector<Item> reward, int remain, int id);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return answer; }

    // The most exchanges the held items and the remaining count allow, and the unit price of
    // the cost entry held least (the first on a tie).
    struct Limit {
        int price = 0;
        int maxExchangeAmount = 0;
    };
    static Limit MaxExchange(const std::vector<Item>& cost, int timeExchangeRemain);
    // The amount rule of every control: within 0 .. max, and never below 1.
    static int ClampAmount(int requested, int maxExchangeAmount);
    void SetAmount(int requested);
    int Amount() const { return exchangeAmount; }
    int MaxAmount() const { return maxExchangeAmount; }
    Engine::Task<> OnExchangeButtonClicked();

protected:
    void OnAwake() override;

private:
    void Redraw();

    VELKAR_BIND(Engine::Label, exchangeAmountText);
    VELKAR_BIND(ButtonLongPress, minusButton);
    VELKAR_BIND(ButtonLongPress, addButton);
    VELKAR_BIND(Engine::Button, maxButton);
    VELKAR_BIND(Engine::Button, minus10Button);
    VELKAR_BIND(Engine::Button, exchangeButton);
    VELKAR_BIND(AllItemView, rewardItemViewPrefab);
    VELKAR_BIND(PriceItem, costPricePrefab);

    std::shared_ptr<PopupItemExchangeNoticeData> data;
    std::shared_ptr<PopupItemExchangeNoticeReturnedData> answer =
        std::make_shared<PopupItemExchangeNoticeReturnedData>();
    std::vector<std::shared_ptr<AllItemView>> rewardCells;
    std::vector<std::shared_ptr<PriceItem>> costCells;
    int exchangeAmount = 1;
    int maxExchangeAmount = 0;
    int price = 0;
    bool confirming = false;
};

}  // namespace Velkar
