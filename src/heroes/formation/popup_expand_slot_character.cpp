/*
 * Sells additional hero slots for an item whose price rises with the number of earlier purchases.
 * OnActive works out the price and its item once and keeps them in cost and curId, which both
 * ShowUi and the confirm handler use. Confirming checks the shop and the amount held, sends the
 * request, and then copies the server's answer into the save. The count of purchases written there
 * is what the next opening calculates its price from.
 */
#include "heroes/formation/popup_expand_slot_character.h"
#include "net/endpoints/heroes/equipment_requests.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/lodge/hero_ui.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "records/heroes/hero_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "services/locale/localization_manager.h"
#include "widgets/prices/price_colours.h"

namespace Velkar {

namespace {

constexpr std::string_view kFeature = "f_expand_slot_character";

// Answers and also tells the player: when the shop is locked, the toast with its unlock condition
// has already been shown, so the caller just stops.
bool ShopLocked() {
    if (Utilities::CheckUnlockFeature("shop")) return false;
    ToastMessageController::Show(MenuTexts::UnlockTextOfFeature("shop"));
    return true;
}

}  // namespace

// The price climbs in steps and stops at maxPrice. With base 100, a step every 5 purchases, an
// increase of 50 and a maximum of 300, 12 purchases give 100 + 2 * 50 = 200, while 25 would give
// 350 and are held at 300.
int PopupExpandSlotCharacter::CalculateExpandCost(int basePrice, int expandTime, int priceIncrease,
                                                  int maxPrice, int timeBuySlotChar) {
    // Integer division keeps the price level within a step: purchases 5 to 9 all count as one. An
    // expandTime of 0 means no steps and also avoids dividing by zero.
    const int steps = expandTime == 0 ? 0 : timeBuySlotChar / expandTime;
    const int price = basePrice + steps * priceIncrease;
    Engine::LogInfo(Engine::LogChannel::General, "Max price: {} -- Cost: {}", maxPrice, price);
    return price < maxPrice ? price : maxPrice;
}

void PopupExpandSlotCharacter::OnAwake() {
    IsAsyncComplete = true;
    closeBtn->onClick = Call(&PopupExpandSlotCharacter::OnKeyBack);
    confirmBtn->onClick = Call(&PopupExpandSlotCharacter::OnConfirmButtonClicked);
}

void PopupExpandSlotCharacter::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    const ConfigAll& config = GameData::Config();
    // Declared before the reference below, which may bind to it, so it must live as long as that
    // reference is used.
    const RosterConstant fallback;
    const RosterConstant& roster = config.RosterConstant ? *config.RosterConstant : fallback;
    // Only the first price entry counts, and its number is cut to a whole one. A missing price
    // gives 0 here and an empty curId.
    const int basePrice = roster.price.empty() ? 0 : static_cast<int>(roster.price.front().number);
    const int increase =
        roster.priceIncrease.empty() ? 0 : static_cast<int>(roster.priceIncrease.front().number);
    curId = roster.price.empty() ? std::string() : roster.price.front().itemId;
    const User& save = GameData::Save();
    cost = CalculateExpandCost(basePrice, roster.expandTime, increase, roster.maxPrice,
                               save.inventory ? save.inventory->timeBuySlotChar : 0);
    ShowUi();
}

void PopupExpandSlotCharacter::ShowUi() {
    const float held = UserSaveUtilities::GetItemAmount(GameData::Save(), curId);
    currentCurAmountText->SetText(NumberFormatUtil::FormatMoney(held));
    costText->SetText(Engine::FormatText("{0}", cost));
    // Holding exactly the cost counts as enough, matching the confirm handler, which refuses only
    // when the cost is greater.
    costText->SetTextColour(PriceColourOnGold(held >= static_cast<float>(cost)));
    if (auto* icons = IconManager::TryInstance()) {
        if (const auto* icon = icons->GetItemIcon(curId)) {
            curIcon->SetSprite(*icon);
            curBtnIcon->SetSprite(*icon);
        }
    }
}

Engine::Task<> PopupExpandSlotCharacter::OnConfirmButtonClicked() {
    if (ShopLocked()) co_return;
    // The text is carried out of the catch block because C++ does not allow co_await inside a
    // handler, and the message box has to be awaited.
    std::string failure;
    try {
        // The amount is read again, as the save may have changed since ShowUi painted it.
        const float held = UserSaveUtilities::GetItemAmount(GameData::Save(), curId);
        if (static_cast<float>(cost) > held) {
            // Before the shop opens: the overlay skips its next forced popup and this one goes.
            // The question goes on by itself; this purchase ends here.
            (void)SceneUtilitites::ShowAskGotoIAP([] {
                IOverlayMenu::DisableCheckForcePopupAtNext();
                SceneManager::Instance().Close(std::string(PopupExpandSlotCharacter::kScene));
            });
            co_return;
        }
        CanvasEventsOff inputOff(this);
        ExpandInventorySlotRequest request;
        request.slotExpand = kSlotsPerExpansion;
        request.inventoryType = "Character";
        const auto answer = co_await EquipmentRequests::ExpandInventorySlot(request);
        // The guard is released before either outcome is shown, so the error box does not open
        // under input that this popup switched off.
        inputOff.Release();
        if (answer.Failed()) {
            co_await ServerManager::Instance().ShowErrorBox(answer);
            co_return;
        }
        std::vector<Item> spent;
        // The answer gives what remains of an item, not what was taken, so the amount reported is
        // the cost. With 500 held and a cost of 200, analytics gets 200 and the inventory is set
        // to 300.
        for (const auto& [itemId, remain] : answer.lostItem) spent.emplace_back(itemId, cost);
        HeroAnalytics::SpendCurrency(spent, std::string(kFeature));
        ServerManager& server = ServerManager::Instance();
        for (const auto& [itemId, remain] : answer.lostItem)
            server.UpdateInventoryItem(itemId, remain);
        User& save = GameData::Save();
        // Both values are taken from the answer rather than counted up locally, so the save agrees
        // with the server.
        if (save.inventory) {
            save.inventory->maxSlotChar = answer.maxSlot;
            save.inventory->timeBuySlotChar = answer.timeBuySlotChar;
        }
        HeroUi::MidToast(ScreenTexts::Tr("STRING_TITLE_IAP_SUCCESS"));
        OnKeyBack();
    } catch (const Engine::TaskCanceled&) {
        // The popup or the game went away while the purchase waited: nothing failed.
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // A purchase that went through arrives here with no text and ends; a caught exception goes on
    // to the notice.
    if (failure.empty()) co_return;
    auto message = PopupMessage::Notice(failure, true);
    co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                            message);
}

}  // namespace Velkar
