// Buys one slot of a currency store that is neither equipment nor a chest: the item with its
// name and description (a piece of gear with its stats at level 1 instead), the amount, the cost
// in red when it cannot be paid, and the purchase.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "core/events/event_bus.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "equipment/item_use/store_slot_purchase.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"

namespace Velkar {

class EquipmentStats;

class PurchasingItemScene : public Controller, public IRegister {
public:
    static constexpr std::string_view kScene = "s_popupPurchasingItem";
    // Taps closer than this to the last accepted one are ignored.
    static constexpr double kTapGateSeconds = 1.0;
    // Heights of the text column: a name over a description, or a name over the stats of gear.
    static constexpr float kNormalSize = 190;
    static constexpr float kEquipmentSize = 300;

    class PurchaseItemPopupData : public Data {
    public:
        Velkar::PurchaseItemPopupData purchase;
    };

    ~PurchasingItemScene() override;
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnEvent(const EventBase& event) override;
    std::string RegisterName() const override { return "PurchasingItemScene"; }
    Engine::Task<std::shared_ptr<ReturnedData>> OnDataReturned() override;

    Engine::Task<> OnPurchaseButtonClicked();
    const std::string& CostText() const { return costItemText->Text(); }
    glm::vec4 CostColour() const { return costItemText->Style().colour; }
    bool IsEnoughResource() const { return purchase.IsEnoughResource; }
    // The stat list, shown for gear only.
    const EquipmentStats& Stats() const;
    float MainHeight() const;

protected:
    void OnAwake() override;

private:
    Engine::Task<> Purchase();
    void ShowCostColour();

    VELKAR_BIND(Engine::Node, rewardItem);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(Engine::Node, mainRect);
    VELKAR_BIND(Engine::Node, equipmentStats);
    VELKAR_BIND(Engine::UiImage, costItemImage);
    VELKAR_BIND(Engine::Label, costItemText);
    VELKAR_BIND(Engine::Button, btnBuy);

    Velkar::PurchaseItemPopupData purchase;
    Item currentReward;
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
    double lastTimeClick = -1e9;
    EventSubscription itemChanges;
};

}  // namespace Velkar
