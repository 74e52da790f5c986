// The log-in panel of the start screen: a device whose account has linked identities signs in
// by proving one of them before the first sign-in of the run.
#pragma once

#include <string>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/graphics/label.h"
#include "records/net/net_enums.h"

namespace Velkar {

// Shown by the automatic log-in, which waits until the panel hides itself: that happens only
// when a switch succeeded and the account id is stored. Messages go to the global message box,
// since no screen manager exists yet.
class LoginAccount : public Engine::Component {
public:
    VELKAR_CLONE(LoginAccount)

    void OnSendCodeClick();
    void OnSubmmitPassCodeClick();
    void OnTapBackBtn();
    void OnEditPasscodeText(const std::string& text);
    void onClickLoginGoogle();
    void onClickLoginFacebook();
    void onClickLoginiOS();
    Engine::Task<> SwitchAccount(AccountType kind);
    // Shows the panel at its e-mail step. After a log-out it also offers to carry on with the
    // account this device signs in to by itself.
    void Open(bool signedOut = false);
    void OnTapContinueDevice();
    // The passcode step as a code sent to `email` leaves it: the gallery's picture of it.
    void ShowSentSample(const std::string& email);

protected:
    void OnAwake() override;

private:
    Engine::Task<> SendCode();
    Engine::Task<> SocialAfterTap(AccountType kind);
    Engine::Task<> Message(std::string key);
    void ClearPasscode();
    void UpdateText(const std::string& passcode);

    VELKAR_BIND(Engine::Button, btnSendCode);
    VELKAR_BIND(Engine::Button, btnSubmit);
    VELKAR_BIND(Engine::Button, btnBack);
    // Sends the passcode to the same address again, from the passcode step.
    VELKAR_BIND(Engine::Button, btnResendCode);
    VELKAR_BIND(Engine::Button, btnLoginGoogle);
    VELKAR_BIND(Engine::Button, btnLoginFacebook);
    VELKAR_BIND(Engine::Button, btnLoginIos);
    VELKAR_BIND(Engine::Button, btnContinueDevice);
    VELKAR_BIND(Engine::Label, txtHint);
    VELKAR_BIND(Engine::TextField, inputEmail);
    VELKAR_BIND(Engine::TextField, inputPassCode);
    VELKAR_BIND(Engine::Label, txtPassCodeHaveBeenSent);
    VELKAR_BIND(Engine::Node, emailNotice);
    VELKAR_BIND(Engine::Node, pnEnterEmail);
    VELKAR_BIND(Engine::Node, pnPasscode);
    VELKAR_BIND(Engine::Node, invalidPassCode);
    VELKAR_BIND(Engine::Label, txtNumber0);
    VELKAR_BIND(Engine::Label, txtNumber1);
    VELKAR_BIND(Engine::Label, txtNumber2);
    VELKAR_BIND(Engine::Label, txtNumber3);
    VELKAR_BIND(Engine::Label, txtNumber4);
    VELKAR_BIND(Engine::Label, txtNumber5);
};

}  // namespace Velkar
