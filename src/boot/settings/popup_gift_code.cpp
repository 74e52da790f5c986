/*
 * Sends a typed gift code to the server and handles the three outcomes. A request error opens the
 * error box, a named reason is shown inside the popup, and a success updates the inventory, swaps
 * this popup for the reward popup and clears the field. Both failing paths return early, so the
 * typed code stays for another try.
 */
#include "boot/settings/popup_gift_code.h"
#include "net/endpoints/account/account_requests.h"

#include "engine/scene/node.h"
#include "net/request/server_manager.h"
#include "records/net/account_records.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/user_interface_lock.h"
#include "services/locale/localization_manager.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr std::string_view kUnknownRefusalKey = "STRING_GIFT_CODE_REFUSED";

}  // namespace

void PopupGiftCode::OnAwake() {
    btnConfirm->onClick = Call(&PopupGiftCode::OnConfirmButtonClicked);
}

void PopupGiftCode::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    inputGiftCode->SetText("");
    invalidText->SetText("");
    IsAsyncComplete = true;
}

void PopupGiftCode::OnConfirmButtonClicked() {
    CheckGiftCode();
}

Engine::Task<> PopupGiftCode::CheckGiftCode() {
    // The code goes as typed: codes may tell letter case apart.
    RedeemGiftCodeRequest request{.giftCode = inputGiftCode->Text()};
    UserInterfaceLock lock(*this);
    auto& server = ServerManager::Instance();
    const RedeemGiftCodeResponse answer =
        co_await AccountRequests::RedeemGiftCode(std::move(request));
    // The lock covers just the request; it is released by hand so that the error box or the reward
    // popup opens without it.
    lock.Release();
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    if (!answer.invalid.empty()) {
        // A reason this client has no words for (a newer server's) is told as a refusal.
        const std::string reason = "STRING_" + answer.invalid;
        const LocalizationManager* texts = LocalizationManager::TryInstance();
        // Without a localization manager the reason counts as unknown, and the general refusal key
        // is used.
        const bool known = texts && texts->HasKey(reason);
        invalidText->SetText(GetLocalizedString(known ? reason : kUnknownRefusalKey));
        co_return;
    }
    // These amounts go to the inventory, while itemsReward below is only passed on for display.
    for (std::size_t i = 0; i < answer.itemsGet.Size(); ++i) {
        server.UpdateInventoryItem(answer.itemsGet.KeyAt(i), answer.itemsGet.ValueAt(i));
    }
    inputGiftCode->SetText("");
    auto& screens = SceneManager::Instance();
    screens.Close(std::string(kScene));
    auto rewards = std::make_shared<PopupReward::PopupRewardData>();
    rewards->DictRewardItems = answer.itemsReward;
    co_await screens.Popup(std::string(PopupReward::kScene), rewards);
}

}  // namespace Velkar
