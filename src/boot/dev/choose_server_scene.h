// The developer start screen: a tester picks the server address, the configuration key, the
// log-in type and a test user, which are stored on the device; confirming starts the client
// again from its first scene.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

namespace Platform {
class Preferences;
}

// Screen "s_chooseServer", opened from the developer panel.
class ChooseServerScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_chooseServer";
    // Stored choices; only "LoginType" is read elsewhere (by the server service at its start).
    static constexpr const char* kUrlServer = "UrlServer";
    static constexpr const char* kUserName = "UserName";
    static constexpr const char* kUseLocalConfig = "UseLocalConfig";
    static constexpr const char* kLoginType = "LoginType";
    static constexpr const char* kVersionKey = "VersionKey";
    static constexpr const char* kIsFirstLoginDone = "IsFirstLoginDone";
    // The defaults written by the default button.
    static constexpr std::string_view kDefaultServerUrl = "https://drumvale.example";
    static constexpr std::string_view kDefaultTestUser = "tester01";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    void OnTapConfirm();
    void OnTapDefault();
    void OnChangeLoginType(int index);
    void OnNewFlowClick();
    void BindData();

    // Where the choices are stored; the device's store unless a test sets another.
    Platform::Preferences* preferences = nullptr;

protected:
    void OnAwake() override;

private:
    Platform::Preferences& Store() const;
    // Static: the teardown destroys this screen on the way.
    static Engine::Task<> StartAgain();

    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::Button, defaultButton);
    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(Engine::TextField, urlInputField);
    VELKAR_BIND(Engine::TextField, versionInputField);
    VELKAR_BIND(Engine::TextField, userNameInputField);
    VELKAR_BIND(Engine::Node, userNamePanel);
    VELKAR_BIND(Engine::Node, localConfigPanel);
    VELKAR_BIND(Engine::Toggle, localConfigToggle);
    VELKAR_BIND(Engine::Label, buildInfoText);
    VELKAR_BIND(Engine::Dropdown, loginTypeDropdown);
    VELKAR_BIND(Engine::Label, errorText);
    VELKAR_BIND(Engine::Node, rootNewFlow);
};

}  // namespace Velkar
