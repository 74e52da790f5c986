// The log-in chain of the start scene: review switch, forced version, device sign-in, then the
// start screen's downloads; every failure is shown and the chain runs again.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/scene/component.h"
#include "services/links/outside_links.h"

namespace Velkar {

class StartScene;
struct User;

// The store-review switch: a build under review talks to the environment the server names.
class SupportRelease {
public:
    // False when the review list could not be fetched; start-up goes on without a switch.
    static Engine::Task<bool> CheckServer();
};

// A failure of one step of the chain, carrying the text the chain shows (empty: none).
class LoginFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Root component of "s_start": runs the log-in chain once per load of the scene.
class AutoLogin : public Engine::Component {
public:
    static constexpr std::string_view kNoticeTitle = "STRING_NOTICE";
    static constexpr std::string_view kNetworkError = "STRING_NETWORK_ERROR";
    static constexpr int kAccountNotFoundCode = 2000;
    // Set by the log-out: the next start lets the player choose how to sign in again.
    static constexpr std::string_view kSignedOutKey = "SignedOut";
    // The warning panel's answer for its confirm button.
    static constexpr int kConfirmed = 1;

    StartScene* startScene = nullptr;

    Engine::Task<> CheckHost();
    Engine::Task<> CheckServer();
    Engine::Task<> AutoLoginGame();
    // (device id, account id)
    Engine::Task<std::pair<std::string, std::string>> GetKeyAndDeviceId();
    Engine::Task<bool> CheckDevice();
    static void ShowPopupAndroidUpdate() { OutsideLinks::ShowPopupAndroidUpdate(); }

    // How many passes of the chain ran; the watchdog starts once the last one succeeded.
    int Passes() const { return passes; }

protected:
    void OnStart() override;

private:
    Engine::Task<> AcceptUser(User user);
    int passes = 0;
};

}  // namespace Velkar
