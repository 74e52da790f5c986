// The flash-sale popup "s_FlashSale": one flash sale at a time with its picture, title, discount,
// rewards, up to five slots to choose, the price and the countdown; pages through the other
// live sales of its kind and buys at the store.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/shop/shop_enums.h"
#include "records/shop/shop_save.h"
#include "screens/manager/controller.h"
#include "shop/offers/offer_choice_slots.h"

namespace Velkar {

class ButtonPrice;
class SpecialOfferItem;

// A page dot of the flash-sale popup.
class OnOffNode : public Engine::Component {
public:
    VELKAR_CLONE(OnOffNode)
    TriggerOfferData data;
    std::function<void(OnOffNode&)> Onclick;
    void InitNode(const TriggerOfferData& sale, std::function<void(OnOffNode&)> onclick);
    void ShowNode(bool isActive);
    void OnNode() { ShowNode(true); }
    void OffNode() { ShowNode(false); }
    void OnNodeClick();
    bool IsOn() const { return iconActive->ActiveSelf(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, iconActive);
    VELKAR_BIND(Engine::Node, iconInactive);
    VELKAR_BIND(Engine::Button, btnNode);
};

class FlashSaleScene : public Controller, public IRegister {
public:
    static constexpr std::string_view kScene = "s_FlashSale";
    static constexpr int kCells = 5;

    class FlashSaleSceneData : public Data {
    public:
        std::string keyTitle;
        BundleType type = BundleType::BoosterBundle;
        std::string iapId;
        bool isApplyLocalize = true;
    };

    // The picture of a booster sale by its place among the live ones.
    static std::string_view PictureOf(int position);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    void OnHidden() override;
    void OnEvent(const EventBase& event) override;
    std::string RegisterName() const override { return "FlashSaleScene"; }

    void LoadBundle(std::string id, BundleType type);
    void OnSwitchOptionNextClick();
    void OnSwitchOptionPreviousClick();
    Engine::Task<> OnTabSelect(int slot);
    virtual Engine::Task<> OnTabSelectFirstEmpty();
    Engine::Task<> OnTapPurchase();
    // Shows the sale of price button `index` (low 0, medium 1, high 2).
    void OnTapBuy(int index);

    // The selection refuses an option whose item is chosen in another slot already, as the
    // slots stood when it opened; the slot `ownKey` being chosen for may take its own pick again.
    static bool CheckExistItem(const std::map<std::string, int>& choices, const std::string& itemId,
                               int position, const std::string& ownKey);

    const std::string& ShownId() const { return data->iapId; }
    int AmountSelect() const { return amountSelect; }
    int AmountReward() const { return amountReward; }
    bool BuyShown() const { return buyButton->GetNode()->ActiveSelf(); }
    std::vector<bool> Dots() const;
    bool PreviousEnabled() const { return previousButton->Interactable(); }
    bool NextEnabled() const { return nextButton->Interactable(); }
    bool PagerShown() const { return nextButton->GetNode()->ActiveSelf(); }
    const std::string& Picture() const { return picture; }
    const std::string& Title() const { return titleText->Text(); }
    const std::string& Price() const { return priceText->Text(); }
    const std::string& Countdown() const { return countdownText->Text(); }
    // The cell of select slot `place`, which opens its picker when tapped.
    const Engine::Node& SelectSlot(int place) const;

protected:
    void OnAwake() override;
    void Update() override;

    // The open-data this popup takes, or null.
    virtual std::shared_ptr<FlashSaleSceneData> Accept(const std::shared_ptr<Data>& open) const;
    // The player's records of the sales of a kind, or null.
    virtual std::vector<Ref<TriggerOfferData>>* RecordsOf(BundleType type) const;
    // Takes the title from the first trigger row that lists the sale.
    virtual void TitleFromTriggers(const std::string& id);
    // The picture of the sale shown; a selectable sale keeps the one it has.
    virtual void GetFlashImage(const std::string& id, BundleType type);
    void ShowPicture(std::string_view name);
    virtual bool CountdownRuns() const { return true; }
    // The id the choice is sent under.
    virtual std::string ChoiceRequestId() const;
    // Whether the picker's answer refreshes the buttons and may be sent.
    virtual bool TakesAnswer(const std::vector<int>& /*picks*/) const { return true; }
    const OfferChoiceSlots& Slots() const { return slots; }
    OfferChoiceSlots& Slots() { return slots; }

private:
    std::vector<TriggerOfferData> Siblings() const;
    void ShowOption(const std::string& id);
    // One price button per live selectable sale, the shown one highlighted.
    void LoadListPriceSelectBundle();
    void ShowOnOffNode();
    // Switches on the dot at `position` and every other one off.
    void ActiveNode(int position);
    // Buys the sale at the store and closes the popup after a purchase.
    Engine::Task<bool> PurChaseMobile();
    void UpdateVisibleButton();
    void SendChoice();

    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::Label, discountText);
    VELKAR_BIND(Engine::Label, priceText);
    VELKAR_BIND(Engine::Label, countdownText);
    VELKAR_BIND(Engine::UiImage, saleImage);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, buyButton);
    VELKAR_BIND(Engine::Button, selectButton);
    VELKAR_BIND(Engine::Button, previousButton);
    VELKAR_BIND(Engine::Button, nextButton);
    VELKAR_BIND(Engine::Node, cellPrefab);
    VELKAR_BIND(Engine::Node, cellContainer);
    VELKAR_BIND(Engine::Node, dotPrefab);
    VELKAR_BIND(Engine::Node, pagingBundleBooster);
    VELKAR_BIND(Engine::Node, pagingBundleSelect);

    std::shared_ptr<FlashSaleSceneData> data;
    Engine::Ref<TriggerOfferData> flashSaleData;
    std::vector<std::shared_ptr<SpecialOfferItem>> listitems;
    std::vector<std::shared_ptr<SpecialOfferItem>> selectedItems;
    OfferChoiceSlots slots;
    int amountSelect = 0;
    int amountReward = 0;
    bool outOfTime = false;
    std::vector<std::shared_ptr<OnOffNode>> listOnOffNodePool;
    std::vector<std::shared_ptr<ButtonPrice>> listPrice;
    std::string picture;
    EventSubscription updates;
};

}  // namespace Velkar
