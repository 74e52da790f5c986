// The switch popup: signs in to another account by Google or by e-mail and passcode; the new
// account takes effect at the next start.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "records/net/net_enums.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Screen "s_popupSwitchAccount", a full-screen view opened from the e-mail screen.
class PopupSwitchAccountScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupSwitchAccount";
    static constexpr int kEmptyPasscodeCode = 8001;
    static constexpr int kInvalidEmailCode = 8002;
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;

    void OnTapBackButton();
    void OnTapGoogle();
    void OnTapSignIn();
    Engine::Task<> LoginWithAccount(AccountType kind);

protected:
    void OnAwake() override;

private:
    Engine::Task<> Notice(std::string key);

    VELKAR_BIND(Engine::Button, googleAccountButton);
    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(Engine::Button, signInButton);
    VELKAR_BIND(Engine::TextField, txtEmail);
    VELKAR_BIND(Engine::TextField, txtPasscode);
    bool isNetworkBusy = false;
};

}  // namespace Velkar
