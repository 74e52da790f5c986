/*
 * Shows a cost beside the amount owned and turns the player's tap into a YES or NO held in
 * returnedData. OnActive resets that answer to WAITING and stores the item and cost, which
 * OnConfirmClicked later checks against the save. Both buttons settle the answer before they close
 * the popup through OnKeyBack. OnHidden turns a leftover WAITING into NO, so a popup closed
 * without a tap counts as refused.
 */
#include "shop/purchase/popup_confirm_purchase.h"

#include <cmath>
#include <stdexcept>

#include "core/save/user_save_utilities.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/values/number.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "screens/shortcuts/scene_utilities.h"
#include "screens/sound/sound_ids.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

// Reads the balance from the loaded save at each call; without a server manager or a save it is 0,
// so a positive cost then counts as too high.
float Owned(const std::string& itemId) {
    if (!ServerManager::HasInstance() || !ServerManager::Instance().SaveData) return 0;
    return UserSaveUtilities::GetItemAmount(*ServerManager::Instance().SaveData, itemId);
}

// The text of a double as a plain number, with as many decimals as it needs.
std::string DefaultText(double value) {
    return Engine::DoubleText(value);
}

// All but the last `digits` digits of the whole part, then the suffix.
std::string Cut(double value, std::size_t digits, std::string_view suffix) {
    const std::string whole = fmt::format("{:.0f}", std::floor(value));
    // Too few digits would leave the bare suffix. The limits in ShortNumber keep at least two
    // digits in front of it: 10000 gives "10K".
    if (whole.size() <= digits) return std::string(suffix);
    return whole.substr(0, whole.size() - digits) + std::string(suffix);
}

}  // namespace

std::string PopupConfirmPurchase::ShortNumber(double value) {
    if (value < 10000) {
        if (value == std::floor(value)) return DefaultText(value);
        std::string text = fmt::format("{:.2f}", value);
        // The zero is dropped after rounding, so 0.999 has already become "1.00" and keeps its
        // digit.
        if (text.rfind("0.", 0) == 0) text.erase(0, 1);
        return text;
    }
    // Digits are cut, not rounded: 19999 is "19K". Millions start only at ten million, so 9999999
    // is "9999K".
    if (value < 10'000'000) return Cut(value, 3, "K");
    if (value < 10'000'000'000.0) return Cut(value, 6, "M");
    return Cut(value, 9, "B");
}

void PopupConfirmPurchase::OnAwake() {
    btnConfirm->onClick = [this] { OnConfirmClicked(); };
    btnCancel->onClick = Call(&PopupConfirmPurchase::OnTapButtonCancel);
}

void PopupConfirmPurchase::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    returnedData->Result = ReturnedData::WAITING;
    const auto confirm = std::dynamic_pointer_cast<ConfirmPurchaseData>(data);
    if (!confirm) throw std::invalid_argument("the purchase confirmation needs its data");
    // An empty key selects the ready-made message; otherwise the flag decides whether the key is
    // looked up or shown as it stands.
    if (confirm->messageKey.empty()) {
        messageText->SetText(confirm->messageString);
    } else if (confirm->isUseLocalize) {
        messageText->SetTextKey(confirm->messageKey);
    } else {
        messageText->SetText(confirm->messageKey);
    }
    PlayUiSound(UiClipId::UI_notice_pop);
    itemId = confirm->itemId;
    currentCostValue = confirm->itemCount;
    const float owned = Owned(itemId);
    costText->SetText(ShortNumber(currentCostValue));
    currentText->SetText(ShortNumber(owned));
    // The colour compares the full amounts, not the shortened texts: 12100 owned against a cost of
    // 12900 reads "12K" twice but still turns red.
    costText->SetTextColour(owned >= currentCostValue ? glm::vec4(1, 1, 1, 1)
                                                      : glm::vec4(1, 0.2f, 0.2f, 1));
    if (auto* icons = IconManager::TryInstance()) {
        if (const auto* sprite = icons->GetItemIcon(itemId)) {
            costImageIcon->SetSprite(*sprite);
            currentImageIcon->SetSprite(*sprite);
        }
    }
    if (auto tip = costImageIcon->GetNode()->Get<ToolTip>()) tip->SetKeyForItem(itemId);
    IsAsyncComplete = true;
}

void PopupConfirmPurchase::OnHidden() {
    if (returnedData->Result == ReturnedData::WAITING) returnedData->Result = ReturnedData::NO;
    ReturnController::OnHidden();
}

Engine::Task<> PopupConfirmPurchase::OnConfirmClicked() {
    PlayUiSound(UiClipId::UI_collect_btn);
    // The balance is read again here, as it may have changed since OnActive drew it.
    if (Owned(itemId) < currentCostValue) {
        co_await SceneUtilitites::ShowAskGotoIAP([this] {
            returnedData->Result = ReturnedData::NO;
            OnKeyBack();
        });
    } else {
        returnedData->Result = ReturnedData::YES;
        OnKeyBack();
    }
    EventSpendCurrency spend;
    spend.virtual_currency_name = itemId;
    spend.item_name = ScreenTexts::Tr("TOOLTIP_NAME_" + itemId);
    spend.value = currentCostValue;
    spend.feature_name = "iap";
    AnalyticManager::LogEvent(spend);
}

void PopupConfirmPurchase::OnTapButtonCancel() {
    // Only an open answer becomes NO, so a YES already given survives a cancel tap while the popup
    // closes.
    if (returnedData->Result == ReturnedData::WAITING) returnedData->Result = ReturnedData::NO;
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    OnKeyBack();
}

}  // namespace Velkar
