/*
 * Carries the log-in panel from a tap to a stored account id. Button handlers start coroutines and
 * return at once; the e-mail route goes through SendCode and the passcode step, the social route
 * through SocialAfterTap, and both end in SwitchAccount. A successful switch to another account
 * stores its id in ServerManager and hides the node. That hiding is the signal
 * AutoLogin::GetKeyAndDeviceId waits for before it reads the id, so nothing here should hide the
 * node while the choice is still open.
 */
#include "boot/login/login_account.h"
#include "net/endpoints/account/account_requests.h"

#include "boot/account/account_flows.h"
#include "boot/boot_services.h"
#include "boot/startup/boot_server_ui.h"
#include "core/text/validation.h"
#include "engine/task/wait.h"
#include "net/request/server_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {
namespace {
// Converts seconds to the milliseconds DelayRealtime takes: a delay_time of 0.2 would give 200.
constexpr double kTapDelayMs = SoundManager::delay_time * 1000.0;
}  // namespace

void LoginAccount::OnAwake() {
    btnSendCode->onClick = Call(&LoginAccount::OnSendCodeClick);
    btnSubmit->onClick = Call(&LoginAccount::OnSubmmitPassCodeClick);
    btnBack->onClick = Call(&LoginAccount::OnTapBackBtn);
    // Resending shares the send handler, so it reads the address from inputEmail again.
    btnResendCode->onClick = Call(&LoginAccount::OnSendCodeClick);
    btnLoginFacebook->onClick = Call(&LoginAccount::onClickLoginFacebook);
    btnLoginGoogle->onClick = Call(&LoginAccount::onClickLoginGoogle);
    btnLoginIos->onClick = Call(&LoginAccount::onClickLoginiOS);
    btnContinueDevice->onClick = Call(&LoginAccount::OnTapContinueDevice);
    inputPassCode->onValueChanged = Call(&LoginAccount::OnEditPasscodeText);
    btnLoginGoogle->GetNode()->SetActive(true);
}

// Resets the panel to its first step whatever step it was left at, but keeps the text in both
// input fields. The node is activated last, once its parts are set.
void LoginAccount::Open(bool signedOut) {
    txtHint->SetTextKey(signedOut ? "STRING_LOGIN_SIGNED_OUT_HINT" : "STRING_LOGIN_HINT");
    btnContinueDevice->GetNode()->SetActive(signedOut);
    pnEnterEmail->SetActive(true);
    pnPasscode->SetActive(false);
    btnBack->GetNode()->SetActive(false);
    emailNotice->SetActive(false);
    invalidPassCode->SetActive(false);
    GetNode()->SetActive(true);
}

// Stores nothing: hiding the node ends the wait in GetKeyAndDeviceId, which then resets
// kSignedOutKey.
void LoginAccount::OnTapContinueDevice() {
    // The stored account, or the device's own, signs in as before the log-out.
    GetNode()->SetActive(false);
}

// Open comes first because it returns to the e-mail step and hides btnBack, which would undo the
// lines after it. No request is sent.
void LoginAccount::ShowSentSample(const std::string& email) {
    Open();
    inputEmail->SetText(email);
    AccountRules::ShowPasscodeStep(*pnEnterEmail, *emailNotice, *pnPasscode, *inputPassCode,
                                   *txtPassCodeHaveBeenSent, email);
    btnBack->GetNode()->SetActive(true);
}

void LoginAccount::UpdateText(const std::string& passcode) {
    AccountRules::ShowPasscodeDigits(passcode, {&*txtNumber0, &*txtNumber1, &*txtNumber2,
                                                &*txtNumber3, &*txtNumber4, &*txtNumber5});
}

void LoginAccount::ClearPasscode() {
    AccountRules::ClearPasscode(*inputPassCode, {&*txtNumber0, &*txtNumber1, &*txtNumber2,
                                                 &*txtNumber3, &*txtNumber4, &*txtNumber5});
}

void LoginAccount::OnEditPasscodeText(const std::string& text) {
    UpdateText(text);
}

// The key is taken by value so that it lives in the coroutine while the box is open, even when the
// caller passed a temporary.
Engine::Task<> LoginAccount::Message(std::string key) {
    co_await OverlayMessageBox::Instance().Show(Tr("STRING_NOTICE"), Tr(key),
                                                Tr("STRING_CONFIRMATION"));
}

void LoginAccount::OnSendCodeClick() {
    SendCode();
}

Engine::Task<> LoginAccount::SendCode() {
    // A copy, so the passcode step names the address the code was requested for even if the field
    // is edited during the request.
    const std::string email = inputEmail->Text();
    if (!Utilities::CheckMail(email)) {
        emailNotice->SetActive(true);
        co_return;
    }
    AnonSendPasscodeRequest request{.email = email, .type = ESendPasscodeType::SWITCH_ACCOUNT};
    const auto answer = co_await AccountRequests::AnonSendPasscode(std::move(request));
    if (!answer.errorMessage.empty()) {
        co_await Message("STRING_EMAIL_INVALID");
        co_return;
    }
    AccountRules::ShowPasscodeStep(*pnEnterEmail, *emailNotice, *pnPasscode, *inputPassCode,
                                   *txtPassCodeHaveBeenSent, email);
    btnBack->GetNode()->SetActive(true);
}

void LoginAccount::OnSubmmitPassCodeClick() {
    const bool valid = AccountRules::IsPasscodeValid(inputPassCode->Text());
    invalidPassCode->SetActive(!valid);
    if (valid) SwitchAccount(AccountType::DRUMVALE);
}

void LoginAccount::OnTapBackBtn() {
    // Does nothing at the e-mail step, which has no earlier step to return to.
    if (!pnPasscode->ActiveSelf()) return;
    btnBack->GetNode()->SetActive(false);
    pnPasscode->SetActive(false);
    pnEnterEmail->SetActive(true);
}

void LoginAccount::onClickLoginGoogle() {
    SocialAfterTap(AccountType::GG);
}
void LoginAccount::onClickLoginFacebook() {
    SocialAfterTap(AccountType::FB);
}
void LoginAccount::onClickLoginiOS() {
    SocialAfterTap(AccountType::GC);
}

Engine::Task<> LoginAccount::SocialAfterTap(AccountType kind) {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    co_await Engine::DelayRealtime(kTapDelayMs);
    co_await SwitchAccount(kind);
}

Engine::Task<> LoginAccount::SwitchAccount(AccountType kind) {
    const CredentialStep step =
        co_await AccountRules::CollectCredential(kind, inputEmail->Text(), inputPassCode->Text());
    if (!step.credential) {
        // An empty message means there is nothing to tell; either way the panel stays open for
        // another try.
        if (!step.message.empty()) co_await Message(step.message);
        co_return;
    }
    auto& server = ServerManager::Instance();
    AnonSwitchAccountRequest request;
    AccountRules::PutCredential(request, kind, *step.credential);
    request.deviceId = BootServices::Current().deviceId;
    const auto answer = co_await AccountRequests::AnonSwitchAccount(std::move(request));
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    if (answer.status == ESwitchAccountStatus::SUCCESS) {
        if (!answer.accountId.empty() && !answer.isSameAccount) {
            // Stored before hiding, so the id is in place when the waiting chain sees the panel
            // inactive.
            server.SetAccountID(answer.accountId);
            GetNode()->SetActive(false);
        }
        co_return;
    }
    if (answer.status == ESwitchAccountStatus::WRONG_PASS_CODE) {
        ClearPasscode();
        co_await Message("WRONG_PASS_CODE");
        co_return;
    }
    // Reached by every status other than SUCCESS and WRONG_PASS_CODE; unlike a wrong code, it
    // leaves the typed digits in place.
    co_await Message("EXPIRED_PASSCODE");
}

}  // namespace Velkar
