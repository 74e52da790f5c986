/*
 * Exchanges a Google sign-in code, or a typed address and passcode, for the id of another account.
 * Both sign-in buttons lead into LoginWithAccount, which gathers the proof for its kind, stops
 * before any request if there is none, and sends one ChangeAccount request. If the answer names a
 * different account, its id is stored through ServerManager and the player is told.
 */
#include "boot/account/popup_switch_account.h"
#include "net/endpoints/account/account_requests.h"

#include "boot/account/account_flows.h"
#include "boot/account/social_login.h"
#include "boot/boot_services.h"
#include "boot/startup/boot_server_ui.h"
#include "core/text/validation.h"
#include "net/request/server_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"

namespace Velkar {

void PopupSwitchAccountScene::OnAwake() {
    closeButton->onClick = Call(&PopupSwitchAccountScene::OnTapBackButton);
    googleAccountButton->onClick = Call(&PopupSwitchAccountScene::OnTapGoogle);
    signInButton->onClick = Call(&PopupSwitchAccountScene::OnTapSignIn);
}

void PopupSwitchAccountScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    isNetworkBusy = false;
    IsAsyncComplete = true;
}

void PopupSwitchAccountScene::OnKeyBack() {
    if (!isNetworkBusy) Controller::OnKeyBack();
}

void PopupSwitchAccountScene::OnTapBackButton() {
    OnKeyBack();
}

void PopupSwitchAccountScene::OnTapGoogle() {
    LoginWithAccount(AccountType::GG);
}

void PopupSwitchAccountScene::OnTapSignIn() {
    LoginWithAccount(AccountType::DRUMVALE);
}

Engine::Task<> PopupSwitchAccountScene::Notice(std::string key) {
    auto message = PopupMessage::Notice(std::move(key));
    co_await SceneManager::Instance().Popup(std::string(PopupMessage::kScene), message);
}

Engine::Task<> PopupSwitchAccountScene::LoginWithAccount(AccountType kind) {
    auto& server = ServerManager::Instance();
    std::string code;
    auto pass = Engine::MakeRef<DrumvalePass>();
    if (kind == AccountType::GC || kind == AccountType::GG) {
        code = co_await CurrentSocial().GetAuthCodeSocial();
    } else if (kind == AccountType::DRUMVALE) {
        // The form is checked before anything is sent, so an incomplete one costs no request. The
        // address comes first: if both fields are bad, only its box appears.
        if (!Utilities::CheckMail(txtEmail->Text())) {
            co_await server.ShowErrorBox(400, kInvalidEmailCode, Tr("STRING_EMAIL_INVALID"));
            co_return;
        }
        if (txtPasscode->Text().empty()) {
            co_await server.ShowErrorBox(400, kEmptyPasscodeCode, Tr("STRING_NULL_PASSSCODE"));
            co_return;
        }
        pass->email = txtEmail->Text();
        pass->passcode = txtPasscode->Text();
    }
    // Stops a sign-in that gave no code, and also a kind such as FB, which neither branch above
    // handles. The pass has an e-mail only for DRUMVALE, so a Google sign-in passes on its code
    // alone.
    if (code.empty() && (!pass->email || pass->email->empty())) {
        co_await Notice("STRING_NOT_SIGNIN");
        co_return;
    }
    SwitchAccoutRequest request;
    request.accountType = Engine::EnumName(kind);
    // The one code goes in every id field; the server reads the one of the kind.
    request.googleId = code;
    request.gameCenterId = code;
    request.facebookId = code;
    // A Google sign-in sends this pass with no e-mail or passcode filled in.
    request.drumvalePass = pass;
    request.deviceId = BootServices::Current().deviceId;
    request.country = AccountRules::Country();
    const auto answer = co_await AccountRequests::ChangeAccount(std::move(request));
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    // isSameAccount outranks a returned id: the id is then not stored, and the notice at the end
    // is shown instead.
    if (!answer.accountId.empty() && !answer.isSameAccount) {
        // Stored before the box is awaited, so the new id is in place however long the box stays
        // open.
        server.SetAccountID(answer.accountId);
        co_await server.ShowErrorBox(400, answer.errorCode, "STRING_CHANGGING_ACCOUNT");
        co_return;
    }
    if (answer.isSameAccount) co_await Notice("STRING_ACCOUNT_LOGIN_CURRENT_ACCOUNT");
}

}  // namespace Velkar
