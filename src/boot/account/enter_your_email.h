// The e-mail screen: ties a new e-mail to the account (link mode) or signs in to another
// account by e-mail and passcode, Google or Facebook (switch mode).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/graphics/label.h"
#include "records/net/net_enums.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Screen "s_enterEmail". Two steps: the e-mail, then the six-character passcode the server
// mailed. The back key goes from the passcode step to the e-mail step, then closes.
class EnterYourEmail : public Controller {
public:
    static constexpr std::string_view kScene = "s_enterEmail";
    class EnterEmailData : public Data {
    public:
        bool isSwitchAccount = false;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;

    void OnEndEditEmail(const std::string& text);
    void OnEditPasscodeText(const std::string& text);
    void OnSendCodeClick();
    void OnSubmmitPassCodeClick();
    void OnChangeAccountClick();
    void onClickLoginGoogle();
    void onClickLoginFacebook();
    void onClickLoginiOS();
    bool IsSwitchMode() const { return data && data->isSwitchAccount; }
    bool AtPasscodeStep() const;

    Engine::Task<> SwitchAccount(AccountType kind);
    Engine::Task<> OnTapLinkAccount(AccountType kind);

protected:
    void OnAwake() override;

private:
    void ShowUI();
    Engine::Task<> SendCode();
    Engine::Task<> SocialAfterTap(AccountType kind);
    Engine::Task<> Message(std::string key, bool notLocalized = false);
    void ClearPasscode();
    void UpdateText(const std::string& passcode);

    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(Engine::Button, btnSendCode);
    VELKAR_BIND(Engine::Button, btnSubMit);
    // Sends the passcode to the same address again, from the passcode step.
    VELKAR_BIND(Engine::Button, btnResendCode);
    VELKAR_BIND(Engine::TextField, inputEmail);
    VELKAR_BIND(Engine::TextField, inputPassCode);
    VELKAR_BIND(Engine::Node, emailNotice);
    VELKAR_BIND(Engine::Node, pnEnterEmail);
    VELKAR_BIND(Engine::Node, pnPasscode);
    VELKAR_BIND(Engine::Node, invalidPassCode);
    VELKAR_BIND(Engine::Label, txtPassCodeHaveBeenSent);
    VELKAR_BIND(Engine::Button, loginWithGoogle);
    VELKAR_BIND(Engine::Button, loginWithFacebook);
    VELKAR_BIND(Engine::Button, loginWithIos);
    VELKAR_BIND(Engine::Node, txtOr);
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Label, txtNumber0);
    VELKAR_BIND(Engine::Label, txtNumber1);
    VELKAR_BIND(Engine::Label, txtNumber2);
    VELKAR_BIND(Engine::Label, txtNumber3);
    VELKAR_BIND(Engine::Label, txtNumber4);
    VELKAR_BIND(Engine::Label, txtNumber5);

    std::shared_ptr<EnterEmailData> data;
};

}  // namespace Velkar
