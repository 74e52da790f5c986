/*
 * Runs the e-mail account screen in two steps, address then passcode, and either links the address
 * to the current account or switches to another one, as IsSwitchMode decides. SendCode leads to
 * the second step; submitting there goes to SwitchAccount or OnTapLinkAccount, while the social
 * buttons go to SwitchAccount directly. Both collect a credential, send a request and turn the
 * answer into a notice. The current step has no variable of its own: it is whether pnPasscode is
 * active.
 */
#include "boot/account/enter_your_email.h"
#include "net/endpoints/account/account_requests.h"

#include "boot/account/account_flows.h"
#include "boot/account/social_login.h"
#include "boot/boot_services.h"
#include "boot/startup/boot_server_ui.h"
#include "core/state/game_data.h"
#include "core/text/validation.h"
#include "engine/task/wait.h"
#include "events/quests/quest_helper.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/analytics/analytic_texts.h"

namespace Velkar {
namespace {

// delay_time is in seconds and the wait takes milliseconds, so 0.1 would become 100.
constexpr double kTapDelayMs = SoundManager::delay_time * 1000.0;

}  // namespace

void EnterYourEmail::OnAwake() {
    closeButton->onClick = Call(&EnterYourEmail::OnKeyBack);
    btnSendCode->onClick = Call(&EnterYourEmail::OnSendCodeClick);
    btnSubMit->onClick = Call(&EnterYourEmail::OnSubmmitPassCodeClick);
    // Resending shares the handler of the first send, so the address is checked again;
    // ShowPasscodeStep tells the two apart by the passcode panel being up already.
    btnResendCode->onClick = Call(&EnterYourEmail::OnSendCodeClick);
    loginWithGoogle->onClick = Call(&EnterYourEmail::onClickLoginGoogle);
    loginWithFacebook->onClick = Call(&EnterYourEmail::onClickLoginFacebook);
    loginWithIos->onClick = Call(&EnterYourEmail::onClickLoginiOS);
    inputEmail->onEndEdit = Call(&EnterYourEmail::OnEndEditEmail);
    inputPassCode->onValueChanged = Call(&EnterYourEmail::OnEditPasscodeText);
}

void EnterYourEmail::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    data = std::dynamic_pointer_cast<EnterEmailData>(open);
    // The cast gives null for a missing payload or one of another type; a default one takes its
    // place, so data is set before ShowUI runs.
    if (!data) data = std::make_shared<EnterEmailData>();
    ShowUI();
    // CollectCredential signs out only the Google and Game Center provider, so an earlier Facebook
    // session has to be ended here.
    Facebook().LogOut();
    IsAsyncComplete = true;
}

// Puts the controls back to the first step, since an earlier use may have left texts, notices or
// the passcode panel behind.
void EnterYourEmail::ShowUI() {
    inputEmail->SetText("");
    pnEnterEmail->SetActive(true);
    pnPasscode->SetActive(false);
    emailNotice->SetActive(false);
    invalidPassCode->SetActive(false);
    inputPassCode->SetText("");
    UpdateText("");
    txtOr->SetActive(IsSwitchMode());
    loginWithFacebook->GetNode()->SetActive(IsSwitchMode());
    loginWithIos->GetNode()->SetActive(false);
    loginWithGoogle->GetNode()->SetActive(true);
    txtTitle->SetTextKey(IsSwitchMode() ? "STRING_CHANGE_ACCOUNT" : "STRING_LINK_EMAIL");
}

bool EnterYourEmail::AtPasscodeStep() const {
    return pnPasscode->ActiveSelf();
}

// Back from the passcode step returns to the e-mail panel with the address still in its field;
// only from there does it reach the base controller. A code sent after going back counts as a
// first send, because the passcode panel is inactive again.
void EnterYourEmail::OnKeyBack() {
    if (AtPasscodeStep()) {
        pnPasscode->SetActive(false);
        pnEnterEmail->SetActive(true);
        return;
    }
    Controller::OnKeyBack();
}

void EnterYourEmail::OnEndEditEmail(const std::string& text) {
    emailNotice->SetActive(!Utilities::CheckMail(text));
}

void EnterYourEmail::OnEditPasscodeText(const std::string& text) {
    UpdateText(text);
}

void EnterYourEmail::ClearPasscode() {
    AccountRules::ClearPasscode(*inputPassCode, {&*txtNumber0, &*txtNumber1, &*txtNumber2,
                                                 &*txtNumber3, &*txtNumber4, &*txtNumber5});
}

// The labels must be listed in reading order, because the character at index i goes to the label
// at index i.
void EnterYourEmail::UpdateText(const std::string& passcode) {
    AccountRules::ShowPasscodeDigits(passcode, {&*txtNumber0, &*txtNumber1, &*txtNumber2,
                                                &*txtNumber3, &*txtNumber4, &*txtNumber5});
}

Engine::Task<> EnterYourEmail::Message(std::string key, bool notLocalized) {
    co_await AccountRules::ShowNotice(std::move(key), notLocalized);
}

void EnterYourEmail::OnSendCodeClick() {
    SendCode();
}

Engine::Task<> EnterYourEmail::SendCode() {
    // Copied before the request is awaited, so the address shown on the passcode step is the one
    // the code was sent to, even if the field changes meanwhile.
    const std::string email = inputEmail->Text();
    if (!Utilities::CheckMail(email)) {
        emailNotice->SetActive(true);
        co_return;
    }
    SendPassCodeRequest request;
    request.email = email;
    request.type =
        IsSwitchMode() ? ESendPasscodeType::SWITCH_ACCOUNT : ESendPasscodeType::LINK_ACCOUNT;
    const auto answer = co_await AccountRequests::SendPassCode(std::move(request));
    // This return and the next leave the panels as they are, so the player stays on the same step
    // and can try again.
    if (!answer.errorMessage.empty()) {
        co_await Message("STRING_EMAIL_INVALID");
        co_return;
    }
    if (answer.status == EAccountLinkStatus::ALREADY_LINK) {
        co_await Message("STRING_ACCOUNT_ALREADY_LINK_DEFAULT");
        co_return;
    }
    AccountRules::ShowPasscodeStep(*pnEnterEmail, *emailNotice, *pnPasscode, *inputPassCode,
                                   *txtPassCodeHaveBeenSent, email);
}

// Only the length is checked here: "12345" shows the invalid notice and sends nothing, while six
// characters of any sort go on to the server. A valid length also hides the notice left by an
// earlier try.
void EnterYourEmail::OnSubmmitPassCodeClick() {
    const bool valid = AccountRules::IsPasscodeValid(inputPassCode->Text());
    invalidPassCode->SetActive(!valid);
    if (!valid) return;
    if (IsSwitchMode()) {
        AnalyticManager::SetFirebaseUserPropeties(
            "log_out", AnalyticTexts::UtcDateTimeOfMs(GameData::ServerUnixMsNow()));
        SwitchAccount(AccountType::DRUMVALE);
    } else {
        OnTapLinkAccount(AccountType::DRUMVALE);
    }
}

void EnterYourEmail::onClickLoginGoogle() {
    SocialAfterTap(AccountType::GG);
}
void EnterYourEmail::onClickLoginFacebook() {
    SocialAfterTap(AccountType::FB);
}
void EnterYourEmail::onClickLoginiOS() {
    SocialAfterTap(AccountType::GC);
}

// The delay is awaited before the switch starts, which leaves the tap sound time to play before
// the provider is asked. The e-mail and passcode fields that SwitchAccount reads have no effect
// for the social kinds.
Engine::Task<> EnterYourEmail::SocialAfterTap(AccountType kind) {
    PlayUiSound(UiClipId::UI_tap);
    co_await Engine::DelayRealtime(kTapDelayMs);
    // Both social buttons sign in to that identity's account, in either mode.
    co_await SwitchAccount(kind);
}

void EnterYourEmail::OnChangeAccountClick() {
    SceneManager::Instance().Popup("s_popupSwitchAccount");
}

Engine::Task<> EnterYourEmail::SwitchAccount(AccountType kind) {
    const CredentialStep step =
        co_await AccountRules::CollectCredential(kind, inputEmail->Text(), inputPassCode->Text());
    // No credential and no message means the player backed out of the sign-in, so the flow ends
    // without a notice.
    if (!step.credential) {
        if (!step.message.empty()) co_await Message(step.message);
        co_return;
    }
    auto& server = ServerManager::Instance();
    SwitchAccoutRequest request;
    AccountRules::PutCredential(request, kind, *step.credential);
    request.deviceId = BootServices::Current().deviceId;
    request.country = AccountRules::Country();
    const auto answer = co_await AccountRequests::ChangeAccount(std::move(request));
    // A failed request is handled before the status is read, since the status means something only
    // in a proper answer.
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    if (answer.status == ESwitchAccountStatus::SUCCESS) {
        if (answer.isSameAccount) {
            co_await Message("STRING_ACCOUNT_LOGIN_CURRENT_ACCOUNT");
        } else if (!answer.accountId.empty()) {
            // The new id has to be in place before ChangeAccount begins the restart.
            server.SetAccountID(answer.accountId);
            // The restart unloads this screen; it runs on the server service.
            (void)server.ChangeAccount();
        }
        co_return;
    }
    if (answer.status == ESwitchAccountStatus::WRONG_PASS_CODE) {
        // Cleared before the notice is awaited, so the boxes are already empty behind it; the
        // screen stays on the passcode step.
        ClearPasscode();
        co_await Message("WRONG_PASS_CODE");
        co_return;
    }
    // Every status other than success and wrong passcode ends here. From the passcode step,
    // OnKeyBack then returns to the e-mail panel, where a new code can be requested.
    co_await Message("EXPIRED_PASSCODE");
    OnKeyBack();
}

Engine::Task<> EnterYourEmail::OnTapLinkAccount(AccountType kind) {
    // Carries the error text out of the handler, because C++ does not allow co_await inside a
    // catch block.
    std::string failure;
    try {
        const CredentialStep step = co_await AccountRules::CollectCredential(
            kind, inputEmail->Text(), inputPassCode->Text());
        if (!step.credential) {
            if (!step.message.empty()) co_await Message(step.message);
            co_return;
        }
        auto& server = ServerManager::Instance();
        LinkAccountRequest request;
        AccountRules::PutCredential(request, kind, *step.credential);
        const auto answer = co_await AccountRequests::LinkToAccount(std::move(request));
        if (!answer.errorMessage.empty()) {
            co_await server.ShowErrorBox(answer);
            co_return;
        }
        const std::string message = AccountRules::LinkMessage(answer.accountLinkStatus, kind);
        if (answer.accountLinkStatus == EAccountLinkStatus::WRONG_PASS_CODE) ClearPasscode();
        if (answer.accountLinkStatus == EAccountLinkStatus::SUCCESS) {
            AccountRules::ProcessLink(kind, *step.credential);
            // Runs after ProcessLink, so the server's link record replaces the local one as a
            // whole and has the last word; it also fills in a save that had no record.
            if (User* save = GameData::TrySave()) save->accountLogin = answer.accountLink;
            SceneManager::Instance().Close();
        }
        // Reached for every link status, refusals included; only a missing credential, a failed
        // request or an exception skips it.
        QuestHelper::UpdateQuestLocal();
        co_await Message(message);
    } catch (const Engine::TaskCanceled&) {
        // Passed on so that a canceled task stays canceled; the handler below would turn it into a
        // failure notice.
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // The exception's text is not a text key, hence the true for notLocalized. An exception with
    // an empty text ends without a notice.
    if (!failure.empty()) co_await Message(failure, true);
}

}  // namespace Velkar
