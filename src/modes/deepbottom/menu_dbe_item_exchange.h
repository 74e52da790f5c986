// The deep-bottom explorer's exchange shop "s_menuDBEItemExchange": the event currency held, the
// countdown and one row per offer; and its amount popup "s_popupDBEItemExchangeNotice", which
// confirms and sends the exchange.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "records/core/record_types.h"
#include "screens/manager/controller.h"

namespace Velkar::Engine {
class ScrollView;
}  // namespace Velkar::Engine

namespace Velkar {

// Declared only, so a source file that calls into these types must include their headers itself.
class AllItemView;
class ButtonLongPress;
struct DeepBottomExplorerItemsExchangeResponseDto;

// One offer: exchanges left, the reward, the price against the currency held and the button.
class ExchangeItemView : public Engine::Component {
public:
    VELKAR_CLONE(ExchangeItemView)
    using Offer = DeepBottomExplorerItemsExchangeResponseDto;

    // Can be called again for the same row; later taps then use the new offer.
    void Init(Ref<Offer> offer);
    void OnExchangeButtonClicked();
    void OnExchangeGreyButtonClicked();

    const Ref<Offer>& Data() const { return data; }
    const std::string& LimitText() const { return limitText->Text(); }
    const std::string& PriceText() const { return currencyRequireText->Text(); }
    bool ExchangeShown() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, limitText);
    VELKAR_BIND(Engine::Label, currencyRequireText);
    VELKAR_BIND(AllItemView, rewardItem);
    VELKAR_BIND(Engine::Button, exchangeButton);
    VELKAR_BIND(Engine::Button, exchangeGreyButton);

    // The offer last given to Init, and null until then.
    Ref<Offer> data;
};

// The signal connection and the countdown live from OnActive to OnDisable. The mode bars follow
// another pair: OnActive hides them and OnHidden deals with their return.
class MenuDBEItemExchange : public Controller {
public:
    static constexpr std::string_view kScene = "s_menuDBEItemExchange";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;

    // Redraws the currency and the rows together, since each row's price text and button depend on
    // the amount held.
    void Refresh();
    // One row per offer, in the server's order, and the list back at its top.
    void UpdateScroll();
    // Ends at once when there is no user data, without starting a timer.
    Engine::Task<> CRCountdown();
    const std::vector<std::shared_ptr<ExchangeItemView>>& Rows() const { return rows; }
    const std::string& CurrencyText() const { return currencyText->Text(); }
    const std::string& TimerText() const { return timerText->Text(); }

protected:
    void OnAwake() override;
    void OnDisable() override;

private:
    VELKAR_BIND(Engine::Label, currencyText);
    VELKAR_BIND(Engine::Label, timerText);
    VELKAR_BIND(Engine::Button, storyButton);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, getMoreButton);
    VELKAR_BIND(ExchangeItemView, rowPrefab);
    VELKAR_BIND(Engine::ScrollView, scrollRect);
    VELKAR_BIND(Engine::Node, emptyText);

    std::vector<std::shared_ptr<ExchangeItemView>> rows;
    Engine::Connection exchanged;
    // Kept so that it can be cancelled; a timer left running would close whatever screen is on top
    // when the event ends.
    Engine::Task<> countdown;
};

// Each opening resets the state from its payload; after that only SetAmount changes the amount.
// The maximum is worked out once per opening and not again while the popup is up.
class PopupDBEItemExchangeNotice : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupDBEItemExchangeNotice";

    class PopupData : public Data {
    public:
        // May be null; the popup then opens with no reward and sends nothing.
        Ref<DeepBottomExplorerItemsExchangeResponseDto> data;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;

    // Takes any number, including negative ones from the minus buttons, and keeps the clamped
    // result.
    void SetAmount(int requested);
    Engine::Task<> OnExchangeButtonClicked();
    int Amount() const { return exchangeAmount; }
    int MaxAmount() const { return maxExchangeAmount; }
    int Price() const { return price; }
    const std::string& UsedCurrencyText() const { return usedCurrencyText->Text(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AllItemView, rewardItem);
    VELKAR_BIND(Engine::Label, exchangeAmountText);
    VELKAR_BIND(Engine::Label, usedCurrencyText);
    VELKAR_BIND(ButtonLongPress, minusButton);
    VELKAR_BIND(ButtonLongPress, addButton);
    VELKAR_BIND(Engine::Button, maxButton);
    VELKAR_BIND(Engine::Button, minus10Button);
    VELKAR_BIND(Engine::Button, exchangeButton);

    Ref<DeepBottomExplorerItemsExchangeResponseDto> data;
    Item reward;
    // Currency for one unit, so the amount shown as spent is this times exchangeAmount.
    int price = 0;
    int maxExchangeAmount = 0;
    int exchangeAmount = 0;
    // True from the tap on exchange until the confirmation is answered, so a second tap can't open
    // another.
    bool confirming = false;
};

}  // namespace Velkar
