// The popup "s_popupExpandSlot": buys inventory capacity in steps, paid in one currency. Heroes
// grow by a configured step at a configured price up to a number of purchases; equipment has a
// fixed capacity, so its popup only shows it.
#pragma once

#include <memory>
#include <string>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/equipment/equipment_enums.h"
#include "screens/manager/controller.h"

namespace Velkar {

class ButtonLongPress;

enum class InventoryType { Character = 0, Equipment = 1 };
VELKAR_ENUM(InventoryType, Character, Equipment)

class PopupExpandSlot : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupExpandSlot";
    static constexpr std::string_view kFeature = "f_expand_slot";

    class ExpandSlotData : public Data {
    public:
        Velkar::InventoryType InventoryType = Velkar::InventoryType::Equipment;
    };

    // What a popup of this type offers, from the configuration and the save.
    struct Offer {
        std::string curId;
        int costPerSlot = 0;
        int eachSlot = 0;
        int currentMaxSlot = 0;
        int maxSlot = 0;
    };
    static Offer OfferFor(Velkar::InventoryType type);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnSliderValueChanged(float value);
    Engine::Task<> OnConfirmButtonClicked();
    const Offer& Current() const { return offer; }

protected:
    void OnAwake() override;

private:
    void ShowUi();
    void ShowCost(int cost);

    Offer offer;
    Velkar::InventoryType typeInventory = Velkar::InventoryType::Equipment;

    VELKAR_BIND(Engine::Slider, slider);
    VELKAR_BIND(Engine::Button, btnConfirm);
    VELKAR_BIND(ButtonLongPress, btnMinus);
    VELKAR_BIND(ButtonLongPress, btnAdd);
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::UiImage, currencyIcon);
    VELKAR_BIND(Engine::Label, txtCost);
    VELKAR_BIND(Engine::Label, txtCurrentMax);
    VELKAR_BIND(Engine::Label, txtNewMax);
};

}  // namespace Velkar
