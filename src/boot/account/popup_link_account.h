// The account screen: which outside identities are tied to the signed-in account, linking
// Google, Facebook or an e-mail, and the way to log in to another account.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/net/net_enums.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Screen "s_popupLinkAccount". Linking never changes who is signed in: the server ties the
// identity to this account and sends the account's whole link record back.
class PopupLinkAccountScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupLinkAccount";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;

    void OnTapBackButton();
    void OnChangeAccountClick();
    void OnSignUpClick();
    void onClickLoginGoogle();
    void onClickLoginFacebook();
    void onClickLoginiOS();
    Engine::Task<> OnTapLinkAccount(AccountType kind);
    void CheckLinkAccount();
    bool IsNetworkBusy() const { return isNetworkBusy; }

protected:
    void OnAwake() override;

private:
    Engine::Task<> LinkAfterTap(AccountType kind);
    Engine::Task<> Message(std::string key, bool notLocalized = false);
    Engine::Task<> Link(AccountType kind);

    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(Engine::Button, buttonSignUpClick);
    VELKAR_BIND(Engine::Button, googlePlayButton);
    VELKAR_BIND(Engine::Button, gameCenterButton);
    VELKAR_BIND(Engine::Button, facebookButton);
    VELKAR_BIND(Engine::Button, changeAccountButton);
    VELKAR_BIND(Engine::Label, txtGoogle);
    VELKAR_BIND(Engine::Label, txtGameCenter);
    VELKAR_BIND(Engine::Label, txtFacebook);
    VELKAR_BIND(Engine::Node, notSignup);
    VELKAR_BIND(Engine::Node, alreadySignup);
    VELKAR_BIND(Engine::Label, txtAccountInfor);

    bool isNetworkBusy = false;
};

}  // namespace Velkar
