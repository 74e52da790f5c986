/*
 * Sells inventory slots in whole steps. OnActive turns the opening data into an Offer, and ShowUi
 * sets the labels, the slider's range and the buttons from it. The slider's value is a number of
 * steps: the cost, the new capacity and the request are all worked out from it. Confirming checks
 * the shop unlock and then the balance before it asks the server, and the save takes its new
 * values from the answer. The offer is read once per OnActive, so it does not follow later changes
 * of the save.
 */
#include "equipment/inventory/popup_expand_slot.h"
#include "net/endpoints/heroes/equipment_requests.h"
#include "services/menu/menu_texts.h"

#include <cmath>
#include <exception>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/task/cancellation.h"
#include "engine/text/rich_text.h"
#include "equipment/item_use/item_use.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "screens/sound/sound_ids.h"
#include "services/analytics/analytic_manager.h"
#include "services/gear/equipment_utils.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/common/view_helpers.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/prices/price_colours.h"

namespace Velkar {

namespace {

constexpr std::string_view kPremium = "HG";

// Amounts are floats, so the whole-number costs are cast before they are compared with this.
float Owned(const std::string& itemId) {
    return UserSaveUtilities::GetItemAmount(GameData::Save(), itemId);
}

}  // namespace

// The hero price is read as currency, price and step, split at the dashes. With "HG-50-5", 120
// slots held, a limit of 10 purchases and 4 of them used, the currency is HG, a step costs 50 and
// adds 5, and maxSlot is 120 + 5 * 6 = 150.
PopupExpandSlot::Offer PopupExpandSlot::OfferFor(Velkar::InventoryType type) {
    Offer offer;
    const auto& gameplay = GameData::Config().GameplayConfig;
    // Both limits are equal here, which makes ShowUi lock the slider and its buttons.
    if (type == Velkar::InventoryType::Equipment) {
        offer.eachSlot = 1;
        offer.currentMaxSlot = offer.maxSlot = gameplay ? gameplay->defaultLimitEquip : 0;
        offer.curId = std::string(kPremium);
        return offer;
    }
    const std::string text = gameplay ? gameplay->costLimitChar : std::string();
    const auto first = text.find('-');
    // With no first dash its npos is carried over, as npos + 1 would wrap to 0 and search from the
    // start.
    const auto second = first == std::string::npos ? first : text.find('-', first + 1);
    // A text without its three parts offers nothing.
    if (second != std::string::npos) {
        offer.curId = text.substr(0, first);
        offer.costPerSlot = std::atoi(text.substr(first + 1, second - first - 1).c_str());
        offer.eachSlot = std::atoi(text.substr(second + 1).c_str());
    }
    const auto& inventory = *GameData::Save().inventory;
    offer.currentMaxSlot = inventory.maxSlotChar;
    // May be negative when more was bought than the limit now allows; the max below keeps maxSlot
    // from falling under the present capacity.
    const int left = (gameplay ? gameplay->buyLimitCharInventory : 0) - inventory.timeBuySlotChar;
    offer.maxSlot = inventory.maxSlotChar + offer.eachSlot * std::max(0, left);
    return offer;
}

void PopupExpandSlot::OnAwake() {
    // Each value is a count of steps, so the casts to int lose nothing.
    slider->wholeNumbers = true;
    slider->onValueChanged = [this](float value) { OnSliderValueChanged(value); };
    btnClose->onClick = [this] {
        PlayUiSound(UiClipId::UI_back_cancel_btn);
        OnKeyBack();
    };
    btnConfirm->onClick = [this] { (void)OnConfirmButtonClicked(); };
    btnAdd->OnClick = [this] {
        if (slider->Value() < slider->maxValue) slider->SetValue(slider->Value() + 1);
    };
    // Copies the handler just set, so holding stays within the same bound as a tap; it has to
    // follow the OnClick line.
    btnAdd->OnHold = btnAdd->OnClick;
    btnMinus->OnClick = [this] {
        if (slider->Value() > slider->minValue) slider->SetValue(slider->Value() - 1);
    };
    btnMinus->OnHold = btnMinus->OnClick;
}

void PopupExpandSlot::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    auto open = std::dynamic_pointer_cast<ExpandSlotData>(data);
    typeInventory = open ? open->InventoryType : Velkar::InventoryType::Equipment;
    offer = OfferFor(typeInventory);
    ShowUi();
}

void PopupExpandSlot::ShowCost(int cost) {
    txtCost->SetText(std::to_string(cost));
    txtCost->SetTextColour(PriceColourOnGold(Owned(offer.curId) >= static_cast<float>(cost)));
}

void PopupExpandSlot::ShowUi() {
    txtCurrentMax->SetText(std::to_string(offer.currentMaxSlot));
    txtNewMax->SetText(std::to_string(offer.currentMaxSlot));
    ShowCost(offer.costPerSlot);
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(*currencyIcon, icons ? icons->GetItemIcon(offer.curId) : nullptr);
    slider->minValue = 1;
    // The steps still to buy: (150 - 120) / 5 = 6. A step of 0 would divide by zero, so it gives
    // 0.
    slider->maxValue =
        offer.eachSlot == 0
            ? 0
            : static_cast<float>((offer.maxSlot - offer.currentMaxSlot) / offer.eachSlot);
    slider->SetValueWithoutNotify(1);
    const bool open = offer.currentMaxSlot < offer.maxSlot;
    slider->SetInteractable(open);
    btnAdd->SetInteractable(open);
    btnMinus->SetInteractable(open);
    btnConfirm->SetInteractable(open);
}

// At 50 a step of 5 slots, starting from 120, a value of 3 shows a cost of 150 and a new capacity
// of 135.
void PopupExpandSlot::OnSliderValueChanged(float value) {
    const int steps = static_cast<int>(value);
    ShowCost(offer.costPerSlot * steps);
    txtNewMax->SetText(std::to_string(offer.eachSlot * steps + offer.currentMaxSlot));
}

Engine::Task<> PopupExpandSlot::OnConfirmButtonClicked() {
    // Keeps the popup alive over the awaits below, as its members are read again after them.
    auto keep = Self<PopupExpandSlot>();
    const int steps = static_cast<int>(slider->Value());
    if (!Utilities::CheckUnlockFeature("shop")) {
        ToastMessageController::Show(MenuTexts::UnlockTextOfFeature("shop"));
        co_return;
    }
    const int cost = offer.costPerSlot * steps;
    if (Owned(offer.curId) < static_cast<float>(cost)) {
        // Captures nothing and closes the popup by its scene name, so it does not depend on this
        // object.
        co_await SceneUtilitites::ShowAskGotoIAP([] {
            IOverlayMenu::DisableCheckForcePopupAtNext();
            SceneManager::Instance().Close(kScene);
        });
        co_return;
    }
    // Carries the error text out of the handler, because C++ forbids co_await inside a catch
    // block.
    std::string failure;
    try {
        CanvasEventsOff inputOff(this);
        ExpandInventorySlotRequest request;
        // The server is sent slots, not steps: 3 steps of 5 ask for 15.
        request.slotExpand = offer.eachSlot * steps;
        request.inventoryType = Engine::EnumName(typeInventory);
        ServerManager& server = ServerManager::Instance();
        const ExpandInventorySlotResponse answer =
            co_await EquipmentRequests::ExpandInventorySlot(request);
        // Given back before the error box, which the player has to be able to answer.
        inputOff.Release();
        if (answer.Failed()) {
            co_await server.ShowErrorBox(answer);
            co_return;
        }
        for (auto it = answer.lostItem.begin(); it != answer.lostItem.end(); ++it) {
            EventSpendCurrency event;
            event.virtual_currency_name = it->first;
            event.item_name = ScreenTexts::Tr("TOOLTIP_NAME_" + it->first);
            event.value = static_cast<float>(cost);
            event.feature_name = std::string(kFeature);
            AnalyticManager::LogEvent(event);
            server.UpdateInventoryItem(it->first, it->second);
        }
        // The server's figures replace the saved ones, and the next OfferFor counts from them;
        // equipment has no such fields to update.
        if (typeInventory == Velkar::InventoryType::Character) {
            auto& inventory = *GameData::Save().inventory;
            inventory.maxSlotChar = answer.maxSlot;
            inventory.timeBuySlotChar = answer.timeBuySlotChar;
        }
        PlayUiSound(UiClipId::UI_back_cancel_btn);
        OnKeyBack();
    } catch (const Engine::TaskCanceled&) {
        // A cancelled task goes on to whoever awaits it and is not shown as a failed purchase.
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // The guard gave input back as the failure left the purchase.
    if (!failure.empty()) co_await ItemUse::ShowFailure(failure);
}

}  // namespace Velkar
