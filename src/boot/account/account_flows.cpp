/*
 * Turns a chosen sign-in kind into a credential, and the server's answer into message keys and
 * save data, for the account screens. CollectCredential runs first and its result travels in a
 * request; after a successful link, ProcessLink copies the identity into the save and logs the
 * event. The passcode helpers keep one text field and its six labels in step. No state is held
 * here: the functions work on the controls passed in, the save and the social login services.
 */
#include "boot/account/account_flows.h"

#include "boot/account/social_login.h"
#include "boot/services/geo_manager.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/graphics/label.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "services/analytics/analytic_manager.h"

namespace Velkar {

// Only the e-mail counts for the pass: a credential with an address and no passcode is not empty,
// so the passcode length has to be checked separately with IsPasscodeValid.
bool AccountCredential::Empty() const {
    const bool noEmail = !drumvalePass || !drumvalePass->email || drumvalePass->email->empty();
    return noEmail && googleId.empty() && gameCenterId.empty() && facebookId.empty();
}

namespace AccountRules {

// The texts are taken by value because the coroutine may suspend at a provider's sign-in, and
// references could dangle by then. An empty auth code and a Facebook cancel both return the
// untouched step, so the caller shows nothing.
Engine::Task<CredentialStep> CollectCredential(AccountType kind, std::string email,
                                               std::string passcode, bool keepSignIn) {
    CredentialStep step;
    AccountCredential credential;
    if (kind == AccountType::GC || kind == AccountType::GG) {
        ISocialLogin& social = CurrentSocial();
        if (!keepSignIn) social.LogOut();
        const std::string code = co_await social.GetAuthCodeSocial();
        if (code.empty()) co_return step;
        (kind == AccountType::GG ? credential.googleId : credential.gameCenterId) = code;
    } else if (kind == AccountType::FB) {
        const std::string token = co_await Facebook().GetToken();
        // Cancel and error arrive in the same string as a real token, so both have to be ruled out
        // before the value is stored as an id.
        if (token == FacebookManager::kCancel) co_return step;
        if (token == FacebookManager::kError) {
            step.message = std::string(kCannotLink);
            co_return step;
        }
        credential.facebookId = token;
    } else if (kind == AccountType::DRUMVALE) {
        // The pass can be dereferenced without a check because the struct's initializer creates it
        // with every credential.
        credential.drumvalePass->email = std::move(email);
        credential.drumvalePass->passcode = std::move(passcode);
    }
    // Catches what the branches let through: an e-mail left blank, an empty Facebook token, or a
    // kind that no branch handles.
    if (credential.Empty()) {
        step.message = std::string(kCannotLink);
        co_return step;
    }
    step.credential = std::move(credential);
    co_return step;
}

bool IsPasscodeValid(std::string_view passcode) {
    return passcode.size() == kPasscodeLength;
}

// "12" gives "1", "2" and four empty boxes. Seven characters give six empty boxes, and the length
// check also keeps the loop from writing past the last one.
std::array<std::string, kPasscodeLength> PasscodeDigits(std::string_view passcode) {
    std::array<std::string, kPasscodeLength> boxes;
    if (passcode.empty() || passcode.size() > kPasscodeLength) return boxes;
    for (std::size_t i = 0; i < passcode.size(); ++i) boxes[i] = std::string(1, passcode[i]);
    return boxes;
}

void ShowPasscodeDigits(std::string_view passcode,
                        const std::array<Engine::Label*, kPasscodeLength>& boxes) {
    const auto digits = PasscodeDigits(passcode);
    // All six labels are written each time, so going from "123" to "12" blanks the third box.
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->SetText(digits[i]);
}

void ClearPasscode(Engine::TextField& passcode,
                   const std::array<Engine::Label*, kPasscodeLength>& boxes) {
    passcode.SetText("");
    // Blanks the labels directly, so they don't depend on the field reporting its new text.
    ShowPasscodeDigits("", boxes);
}

void ShowPasscodeStep(Engine::Node& emailPanel, Engine::Node& emailNotice,
                      Engine::Node& passcodePanel, Engine::TextField& passcode,
                      Engine::Label& sentTo, const std::string& email) {
    // Sent again from the step itself: the step looks the same, so a notice says it went.
    const bool again = passcodePanel.ActiveSelf();
    emailNotice.SetActive(false);
    emailPanel.SetActive(false);
    // The panel's state had to be read before this call; afterwards a first send would look like a
    // repeated one.
    passcodePanel.SetActive(true);
    passcode.SetText("");
    sentTo.SetText(Engine::FormatText(ScreenTexts::Tr("STRING_PASSCODE_HAVE_BEEN_SENT_TO"), email));
    if (again) ToastMessageController::Show(ScreenTexts::Tr("STRING_PASSCODE_SENT_AGAIN"));
}

std::string LinkMessage(EAccountLinkStatus status, AccountType kind) {
    switch (status) {
        case EAccountLinkStatus::SUCCESS:
            return "STRING_LINK_SUCCESSS";
        case EAccountLinkStatus::ALREADY_LINK:
            if (kind == AccountType::GC) return "STRING_ACCOUNT_GC_ALREADY_LINK";
            if (kind == AccountType::FB) return "STRING_ACCOUNT_FB_ALREADY_LINK";
            if (kind == AccountType::GG) return "STRING_ACCOUNT_GG_ALREADY_LINK";
            return "STRING_ACCOUNT_ALREADY_LINK_DEFAULT";
        case EAccountLinkStatus::WRONG_PASS_CODE:
            return "STRING_ACCOUNT_WRONG_PASS_CODE";
        case EAccountLinkStatus::EMAIL_IS_NOT_EXITS:
            return "STRING_ACCOUNT_EMAIL_NOT_EXITS";
        case EAccountLinkStatus::CAN_NOT_LINK:
            return "STRING_CAN_NOT_LINK";
        // An expired passcode has a text of its own rather than a blank box.
        case EAccountLinkStatus::EXPIRED_PASSCODE:
            return "STRING_ACCOUNT_EXPIRED_PASSCODE";
    }
    // A status value outside the cases above ends as the general failure.
    return "STRING_CAN_NOT_LINK";
}

std::string LoginMethod(AccountType kind) {
    switch (kind) {
        case AccountType::DRUMVALE:
            return "Email";
        case AccountType::FB:
            return "FaceBook";
        case AccountType::GC:
            return "Game Center";
        case AccountType::GG:
            return "Google";
        default:
            return {};
    }
}

// Overwrites only the field of the given kind and leaves the other linked identities alone.
// Without a save or a link record nothing is stored, but the event is still logged.
void ProcessLink(AccountType kind, const AccountCredential& credential) {
    User* save = GameData::TrySave();
    if (save && save->accountLogin) {
        LinkAccountData& links = *save->accountLogin;
        if (kind == AccountType::GG) links.googleId = credential.googleId;
        if (kind == AccountType::GC) links.gameCenterId = credential.gameCenterId;
        if (kind == AccountType::FB) links.facebookId = credential.facebookId;
        if (kind == AccountType::DRUMVALE) links.drumvalePass = credential.drumvalePass;
    }
    loginEvent event;
    event.method = LoginMethod(kind);
    AnalyticManager::LogEvent(event);
}

std::string Country() {
    return GeoManager::Country();
}

Engine::Task<> ShowNotice(std::string text, bool notLocalized) {
    auto message = PopupMessage::Notice(std::move(text), notLocalized);
    co_await SceneManager::Instance().Popup(std::string(PopupMessage::kScene), message);
}

}  // namespace AccountRules

}  // namespace Velkar
