// The chest tooltip "s_popupChoiceRewardTooltip": what a chest can give before the player opens
// it (the rewards of a choice chest, the factions of a faction chest, every relic of a
// choose-equipment chest). Opened by a store for a chest on sale, it also shows the price and
// buys the chest from its store slot. The second scene lets a chest listed inside a chest's
// tooltip open its own tooltip above the first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "equipment/item_use/store_slot_purchase.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"

namespace Velkar {

class AllItemView;

class ChoiceRewardTooltipScene : public Controller, public IRegister {
public:
    static constexpr std::string_view kScene = "s_popupChoiceRewardTooltip";
    static constexpr std::string_view kFeature = "f_purchasing_item";
    // Past this many entries the reward list scrolls.
    static constexpr std::size_t kStillEntries = 6;

    class PopupChoiceRewardTooltipData : public Data {
    public:
        std::string itemId;
        std::function<void()> onPurchaseCallback;
        std::shared_ptr<PurchaseItemPopupData> purchaseData;
    };

    // Information mode; a tooltip over a tooltip takes the second scene.
    static void Show(const std::string& itemId);
    // Purchase mode; ends when the popup has loaded.
    static Engine::Task<> ShowPurchase(std::shared_ptr<PurchaseItemPopupData> purchaseData,
                                       std::function<void()> onPurchaseCallback);

    // The entries listed for a chest, by its kind.
    static std::vector<Item> RewardsOf(const std::string& itemId);
    // Five faction variants of every relic piece: weapons, headgear, armour, jewellery (another
    // slot first), close range before far within a slot.
    static std::vector<Item> GetChooseHeroEquipmentChestListReward();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;
    void OnEvent(const EventBase& eventBase) override;
    std::string RegisterName() const override { return std::string(kScene); }

    bool IsShowFromShop() const { return popupData && popupData->purchaseData; }
    const std::vector<Item>& Entries() const { return entries; }
    // The price text and whether it is drawn as affordable.
    std::string PriceText() const;
    bool PriceAffordable() const;

    Engine::Task<> OnPurchaseButtonClicked();
    Engine::Task<> PurchaseItem();
    Engine::Task<bool> SyncData();

protected:
    void OnAwake() override;

private:
    void UpdateItemDesText();
    void ShowChoiceReward();
    void UpdatePurchaseCostText();

    std::shared_ptr<PopupChoiceRewardTooltipData> popupData;
    std::vector<Item> entries;
    std::vector<std::shared_ptr<AllItemView>> rewardItemPool;
    EventSubscription itemChanges;

    VELKAR_BIND(Engine::Button, closeBtn);
    VELKAR_BIND(Engine::Label, itemName);
    VELKAR_BIND(Engine::Label, itemDesText);
    VELKAR_BIND(AllItemView, itemDetail);
    VELKAR_BIND(AllItemView, rewardItem);
    VELKAR_BIND(Engine::Node, scrollRect);
    VELKAR_BIND(Engine::Node, rewardList);
    VELKAR_BIND(Engine::Node, purchaseGroup);
    VELKAR_BIND(Engine::Button, purchaseButton);
    VELKAR_BIND(Engine::UiImage, currencyIcon);
    VELKAR_BIND(Engine::Label, purchaseCostText);
};

// The same tooltip under its second name, above the first.
class ChoiceRewardTooltipScene2 : public ChoiceRewardTooltipScene {
public:
    static constexpr std::string_view kScene = "s_popupChoiceRewardTooltip2";
    std::string SceneName() const override { return std::string(kScene); }
};

}  // namespace Velkar
