/*
 * Checks a typed address and passcode and passes them to the opener through one shared answer
 * object, without logging in itself. The opener awaits OnDataReturned, which watches Result until
 * it leaves kOpen. A valid entry, the back key and hiding the popup can each set it, and whichever
 * comes first decides.
 */
#include "boot/account/popup_fill_account.h"

#include "boot/settings/popup_community.h"
#include "boot/startup/boot_server_ui.h"
#include "core/text/validation.h"
#include "engine/task/cancellation.h"
#include "engine/task/wait.h"
#include "net/request/link_api.h"
#include "net/request/server_manager.h"

namespace Velkar {

void PopupFillAccountScene::OnAwake() {
    btnSignup->onClick = Call(&PopupFillAccountScene::OnSignUpClick);
    btnLink->onClick = Call(&PopupFillAccountScene::OnLinkClick);
}

void PopupFillAccountScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // A null or differently typed data object gives a null pointer here, so the default title is
    // used.
    const auto* fill = dynamic_cast<const FillAcountData*>(data.get());
    txtTitle->SetText(Tr(fill && !fill->title.empty() ? fill->title : "STRING_LINK_EMAIL"));
    txtEmail->SetText("");
    txtPasscode->SetText("");
    returnedData->Result = kOpen;
    returnedData->pass = {};
    checking = false;
    IsAsyncComplete = true;
}

void PopupFillAccountScene::CloseUnanswered() {
    // Closing after a valid entry also comes through here: Result is already 1, so the typed pass
    // survives. A Result still at 0 becomes -1.
    if (returnedData->Result != kOpen) return;
    returnedData->Result = kClosed;
    returnedData->pass = {};
}

void PopupFillAccountScene::OnHidden() {
    CloseUnanswered();
    Controller::OnHidden();
}

void PopupFillAccountScene::OnKeyBack() {
    CloseUnanswered();
    Controller::OnKeyBack();
}

void PopupFillAccountScene::OnSignUpClick() {
    PopupCommunity::OpenAddress(LinkAPI::GetLinkMarket());
}

void PopupFillAccountScene::OnLinkClick() {
    Link();
}

Engine::Task<bool> PopupFillAccountScene::OnValidateData() {
    auto& server = ServerManager::Instance();
    if (!Utilities::CheckMail(txtEmail->Text())) {
        co_await server.ShowErrorBox(400, kInvalidEmailCode, Tr("STRING_EMAIL_INVALID"));
        co_return false;
    }
    if (txtPasscode->Text().empty()) {
        co_await server.ShowErrorBox(400, kEmptyPasscodeCode, Tr("STRING_NULL_PASSSCODE"));
        co_return false;
    }
    co_return true;
}

Engine::Task<> PopupFillAccountScene::Link() {
    // A second tap while the error box of the first is up changes nothing.
    if (checking || returnedData->Result != kOpen) co_return;
    checking = true;
    const bool valid = co_await OnValidateData();
    checking = false;
    // The popup can be closed during the await, and a late entry must not turn kClosed into
    // kTyped.
    if (!valid || returnedData->Result != kOpen) co_return;
    auto pass = Engine::MakeRef<DrumvalePass>();
    pass->email = txtEmail->Text();
    pass->passcode = txtPasscode->Text();
    // Set before Result, because the waiter takes the answer once Result leaves kOpen.
    returnedData->pass = pass;
    returnedData->Result = kTyped;
    OnKeyBack();
}

Engine::Task<std::shared_ptr<ReturnedData>> PopupFillAccountScene::OnDataReturned() {
    auto self = Self<PopupFillAccountScene>();
    auto answer = returnedData;
    co_await Engine::WaitUntil([answer, weak = std::weak_ptr(self)] {
        const auto alive = weak.lock();
        return answer->Result != kOpen || !alive || alive->IsDestroyed();
    });
    // Reached when the popup was destroyed before an answer was written; an ordinary close returns
    // kClosed instead of throwing.
    if (answer->Result == kOpen) throw Engine::TaskCanceled("the e-mail form closed unanswered");
    co_return answer;
}

}  // namespace Velkar
