// The settings popup: volumes, language, server, account linking, log-out, gift codes,
// community and support links, account deletion and the credits.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Screen "s_setting", opened from the player's profile. The gift-code and account-deletion
// buttons follow the remote feature flags, read when the screen is created.
class SettingScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_setting";
    static constexpr std::string_view kFirstLoginDoneKey = "IsFirstLoginDone";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;

    void OnTapSwitchAccountButton();
    void OnTapLanguageButton();
    void OnTapSupportButton();
    void OnTapTermOfServiceButton();
    void OnTapRedemptionCodeButton();
    void OnTapCommunityButton();
    void OnTapCreditsButton();
    void OnTapClosePopupCredit();
    void OnTapBackButton();
    void OnTapSelectServerButton();
    void OnTapLinkAccountButton();
    void OnDeleteAccount();
    void OnChangeMusicSlider(float value);
    void OnChangeSoundSlider(float value);
    void FeatureFlagChecking();
    void BindData();

    bool IsLoggingOut() const { return isLoggingOut; }
    // The address escaped for a link, with "+" written as "%20".
    static std::string EscapeUrlForMail(std::string_view address);

protected:
    void OnAwake() override;

private:
    Engine::Task<> LogOut();
    Engine::Task<> AskDeleteAccount();
    Engine::Task<> OpenLinkAfterSound(std::string key);
    void ShowPlayerId();

    VELKAR_BIND(Engine::Button, switchAccountButton);
    VELKAR_BIND(Engine::Button, languageButton);
    VELKAR_BIND(Engine::Button, supportButton);
    VELKAR_BIND(Engine::Button, termOfServiceButton);
    VELKAR_BIND(Engine::Button, redemptionCodeButton);
    VELKAR_BIND(Engine::Button, communityButton);
    VELKAR_BIND(Engine::Button, creditsButton);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, btnSwitchServer);
    VELKAR_BIND(Engine::Button, btnLinkAccount);
    VELKAR_BIND(Engine::Button, btnDeleteAccount);
    VELKAR_BIND(Engine::Button, btnCloseCredit);
    VELKAR_BIND(Engine::Node, panelCredit);
    VELKAR_BIND(Engine::Label, versionText);
    VELKAR_BIND(Engine::Label, lastLoginIdText);
    VELKAR_BIND(Engine::Slider, musicSlider);
    VELKAR_BIND(Engine::Slider, soundSlider);

    bool isLoggingOut = false;
};

}  // namespace Velkar
